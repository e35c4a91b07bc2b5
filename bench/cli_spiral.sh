#!/bin/sh
# velmora-cli spiral beside its floor (bench/spiral_floor.cpp), whole processes writing to
# /dev/null: the median of five runs' wall time and the peak resident memory (GNU time),
# then the ratio. Usage: bench/cli_spiral.sh [build folder]
set -eu
build="${1:-build}"
median_run() {  # prints "SECONDS KB" for the median run of a command
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1
  done | sort -n | sed -n 3p
}
[ "$("$build/app/velmora-cli" spiral 101 | md5sum)" = "$("$build/bench/spiral_floor" 101 | md5sum)" ] ||
  { echo "the floor prints other bytes than velmora-cli"; exit 1; }
printf '%-28s %10s %10s %10s %10s %8s\n' "velmora-cli beside the floor" "ours s" "floor s" "ours KB" "floor KB" "ratio"
for size in 3001 10001; do
  ours=$(median_run "$build/app/velmora-cli" spiral "$size")
  floor=$(median_run "$build/bench/spiral_floor" "$size")
  set -- $ours $floor
  printf '%-28s %10s %10s %10s %10s %7.2fx\n' "spiral $size" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
done
