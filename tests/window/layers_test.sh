#!/bin/sh
# The window's libraries depend one way: the wheel's library needs nothing the window's
# library defines (it links below it), and the square's document includes nothing of the
# strip, the grid, the wheel, the chart or the main window.
# Usage: layers_test.sh WHEEL_LIBRARY WINDOW_LIBRARY DOCUMENT_FOLDER
set -eu
wheel=$1 window=$2 document=$3
needed=$(mktemp) defined=$(mktemp)
trap 'rm -f "$needed" "$defined"' EXIT
nm --undefined-only "$wheel" | awk '{print $2}' | sort -u > "$needed"
nm --defined-only "$window" | awk '$2 ~ /^[TWVDBRtwvdbr]$/ {print $3}' | sort -u > "$defined"
both=$(comm -12 "$needed" "$defined")
if [ -n "$both" ]; then
  echo "the wheel's library needs symbols of the window's library:"
  printf '%s\n' "$both" | c++filt
  exit 1
fi
if grep -n '#include "\(strip\|grid\|wheel\|main\|chart\)/' "$document"/*.h "$document"/*.cpp; then
  echo "the document includes the window's parts above it"
  exit 1
fi
echo "the layers depend one way"
