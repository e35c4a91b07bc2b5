#!/bin/sh
# Peak resident memory of velmora-cli for the large spirals (GNU time's maximum RSS).
# Usage: bench/peak_memory.sh [build folder]
set -eu
cli="${1:-build}/app/velmora-cli"
for size in 3001 10001; do
  /usr/bin/time -f "spiral $size: peak %M KB, %e s" "$cli" spiral "$size" > /dev/null
done
