#!/bin/sh
# velmora-cli as whole processes writing to /dev/null, medians of five runs (GNU time):
# spiral beside its floor (bench/spiral_floor.cpp) in wall time and peak resident memory,
# dates and prices beside theirs (the same program) in CPU time;
# then center, dates and bonds (one press and two) beside spiral of the same size in CPU
# time (user and system, all threads) and peak memory, with the ratios; then planets and
# aspects beside their floor (bench/sky_floor.cpp) in CPU time.
# Usage: bench/cli_bench.sh [build folder]
set -eu
build="${1:-build}"
cli="$build/app/velmora-cli"
median_run() {  # prints "SECONDS KB" for the median run of a command; FORMAT picks the seconds
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "${FORMAT:-%e} %M" "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ if (NF == 3) print $1 + $2, $3; else print }'
  done | sort -n | sed -n 3p
}
[ "$("$cli" spiral 101 | md5sum)" = "$("$build/bench/spiral_floor" 101 | md5sum)" ] ||
  { echo "the floor prints other bytes than velmora-cli"; exit 1; }
printf '%-32s %10s %10s %10s %10s %8s\n' "velmora-cli beside the floor" "ours s" "floor s" "ours KB" "floor KB" "ratio"
for size in 3001 10001; do
  ours=$(median_run "$cli" spiral "$size")
  floor=$(median_run "$build/bench/spiral_floor" "$size")
  set -- $ours $floor
  printf '%-32s %10s %10s %10s %10s %7.2fx\n' "spiral $size" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
done
# dates and prices beside floors of their own (spiral_floor SIZE dates|prices), in CPU time.
for kind in dates prices; do
  case $kind in
    dates) command="dates 3001 2000.0324" ;;
    prices) command="prices 3001 --start 1.0850 --increment 0.0001" ;;
  esac
  # shellcheck disable=SC2086 # the command's words
  [ "$("$cli" $command | md5sum)" = "$("$build/bench/spiral_floor" 3001 "$kind" | md5sum)" ] ||
    { echo "the $kind floor prints other bytes than velmora-cli"; exit 1; }
  # shellcheck disable=SC2086
  ours=$(FORMAT="%U %S" median_run "$cli" $command)
  floor=$(FORMAT="%U %S" median_run "$build/bench/spiral_floor" 3001 "$kind")
  set -- $ours $floor
  printf '%-32s %10s %10s %10s %10s %7.2fx\n' "$kind 3001 (CPU)" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
done
printf '\n%-32s %10s %10s %10s %10s %8s\n' "velmora-cli beside spiral" "CPU s" "spiral s" "KB" "spiral KB" "ratio"
for size in 5001 10001; do
  spiral=$(FORMAT="%U %S" median_run "$cli" spiral "$size")
  for command in "center $size 1553" "dates $size 2000.0324" "bonds $size 10503" "bonds $size 10503 --presses 2"; do
    # shellcheck disable=SC2086 # the command's words
    ours=$(FORMAT="%U %S" median_run "$cli" $command 2>/dev/null)
    set -- $ours $spiral
    printf '%-32s %10s %10s %10s %10s %7.2fx\n' "$command" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
  done
done

# planets and aspects beside their floor (bench/sky_floor.cpp, the same bytes over
# libnova's theories), in CPU time: one date's bodies, and every aspect and station of
# the ten bodies and the node at the five default angles over a hundred years.
sky_floor="$build/bench/sky_floor"
[ "$("$cli" planets 2024.0410 | md5sum)" = "$("$sky_floor" planets 2460410.5 | md5sum)" ] &&
  [ "$("$cli" aspects 2024.0101 2025.0101 | md5sum)" = "$("$sky_floor" aspects 2460310.5 2460676.5 | md5sum)" ] ||
  { echo "the sky floor prints other bytes than velmora-cli"; exit 1; }
printf '\n%-32s %10s %10s %10s %10s %8s\n' "velmora-cli beside the floor" "CPU s" "floor s" "KB" "floor KB" "ratio"
# One date's planets take milliseconds: a hundred runs, each a process of its own.
ours=$(FORMAT="%U %S" median_run sh -c "for run in \$(seq 100); do \"$cli\" planets 2024.0410; done")
floor=$(FORMAT="%U %S" median_run sh -c "for run in \$(seq 100); do \"$sky_floor\" planets 2460410.5; done")
set -- $ours $floor
printf '%-32s %10s %10s %10s %10s %7.2fx\n' "planets 2024.0410, 100 runs" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
ours=$(FORMAT="%U %S" median_run "$cli" aspects 1990.0101 2090.0101)
floor=$(FORMAT="%U %S" median_run "$sky_floor" aspects 2447892.5 2484417.5)
set -- $ours $floor
printf '%-32s %10s %10s %10s %10s %7.2fx\n' "aspects 1990.0101 2090.0101" "$1" "$3" "$2" "$4" "$(echo "$1 $3" | awk '{print $1 / $2}')"
