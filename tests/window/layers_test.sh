#!/bin/sh
# The window's libraries depend one way: the wheel's and the chart's libraries need nothing
# the window's library defines (they link below it), and the square's document includes
# nothing of the strip, the grid, the wheel, the chart or the main window.
# Usage: layers_test.sh WINDOW_LIBRARY DOCUMENT_FOLDER FEATURE_LIBRARY...
set -eu
window=$1 document=$2
shift 2
needed=$(mktemp) defined=$(mktemp)
trap 'rm -f "$needed" "$defined"' EXIT
nm --defined-only "$window" | awk '$2 ~ /^[TWVDBRtwvdbr]$/ {print $3}' | sort -u > "$defined"
for feature in "$@"; do
  nm --undefined-only "$feature" | awk '{print $2}' | sort -u > "$needed"
  both=$(comm -12 "$needed" "$defined")
  if [ -n "$both" ]; then
    echo "$(basename "$feature") needs symbols of the window's library:"
    printf '%s\n' "$both" | c++filt
    exit 1
  fi
done
if grep -n '#include "\(strip\|grid\|wheel\|main\|chart\)/' "$document"/*.h "$document"/*.cpp; then
  echo "the document includes the window's parts above it"
  exit 1
fi
echo "the layers depend one way"
