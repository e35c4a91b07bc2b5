#!/bin/sh
# The real program under a real X server (Xvfb, openbox, the xcb platform), driven with
# xdotool as a user drives it: the CPU time of the whole process (every thread, from
# /proc/PID/stat) from a click or key until the process is idle again. On a square of each
# size given, three times each: Center on 1553 typed into Center # (from a fresh spiral),
# Start (from the centred square), Dates, Bonds (from a fresh spiral), Prices and the Undo
# of Prices; then PageDown frames on the last (the CPU of 40 frames, shown 0.15 s apart,
# over 40). Each action's best is printed beside the action bench's floor for it.
# Usage: bench/x_window_cpu.sh [build folder] [sizes...]   (CPUS=0,1 pins it to two cores)
set -eu
build="${1:-build}"
[ $# -gt 0 ] && shift
sizes="${*:-3001 10001}"
velmora="$build/app/velmora"

. "$(dirname "$0")/../tests/app/x_session.sh"
home=$(mktemp -d)
app=; wm=; xvfb=
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
start_x_session "$home/display"
HOME="$home" XDG_CONFIG_HOME="$home" QT_QPA_PLATFORM=xcb taskset -c "${CPUS:-0-$(($(nproc) - 1))}" "$velmora" \
  >/dev/null 2>&1 &
app=$!
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q '"Velmora - Square of Nine"' && break
  sleep 0.2
done
sleep 2

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
# Waits until the process has used no CPU for 0.3 s.
wait_idle() {
  last=$(cpu_ticks); quiet=0
  while [ "$quiet" -lt 6 ]; do
    sleep 0.05
    now=$(cpu_ticks)
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
  done
}
# Prints the milliseconds of CPU that the command given (an xdotool action) costs, until idle.
cpu_of() {
  wait_idle
  before=$(cpu_ticks)
  "$@"
  wait_idle
  awk -v t="$(( $(cpu_ticks) - before ))" -v hz="$ticks" 'BEGIN { printf "%.1f", t * 1000 / hz }'
}

# The control strip of a maximised window under openbox at 1920 x 1080.
click() { xdotool mousemove "$1" "$2" click 1; }
type_into() { xdotool mousemove "$1" "$2" click --repeat 3 1 type "$3"; }
start() { click 37 58; }
centre() { click 680 58; }
dates() { click 196 70; }
bonds() { click 803 58; }
prices() { xdotool key alt+t p; }
# Edit > Undo from the menu: Ctrl+Z in a field would undo its text, and a click into the
# grid to leave it would mark a cell, which Undo would take back instead.
undo() { xdotool key alt+e u; }
quietly() { "$@"; wait_idle; }

# The price map 1.0850 by 0.0001, from Tools > Price map (not relabelling the square yet).
xdotool key alt+t m
sleep 1
xdotool key ctrl+a type 1.0850
xdotool key Tab ctrl+a type 0.0001
xdotool key Return
sleep 1
xdotool key Escape
wait_idle

results=$(mktemp)
for size in $sizes; do
  type_into 540 72 "$size"
  wait_idle
  echo "StartNewSize $size $(cpu_of start)" >>"$results"
  for _ in 1 2 3; do
    # Start clears Center #: the number is typed after it, as a user types it.
    quietly start
    quietly type_into 622 72 1553
    echo "Centre $size $(cpu_of centre)" >>"$results"
    echo "Start $size $(cpu_of start)" >>"$results"
    echo "Dates $size $(cpu_of dates)" >>"$results"
    quietly start
    echo "Bonds $size $(cpu_of bonds)" >>"$results"
    echo "Prices $size $(cpu_of prices)" >>"$results"
    echo "Undo $size $(cpu_of undo)" >>"$results"
  done
done
click 500 600  # the grid takes the keys
wait_idle
before=$(cpu_ticks)
for _ in $(seq 40); do xdotool key Next; sleep 0.15; done
wait_idle
frame=$(awk -v t="$(( $(cpu_ticks) - before ))" -v hz="$ticks" 'BEGIN { printf "%.2f", t * 1000 / hz / 40 }')
kill $app 2>/dev/null || true

# The action bench's floors of the same actions, on the same display.
floors=$(mktemp)
"$build/bench/velmora_action_bench" --benchmark_filter='FloorWholeAction' --benchmark_out="$floors" \
  --benchmark_out_format=csv >/dev/null 2>&1 || true
printf '%-24s %12s %18s\n' "the real window" "CPU ms best" "floor ms (best)"
for action in StartNewSize Centre Start Dates Bonds Prices Undo; do
  for size in $sizes; do
    best=$(awk -v a="$action" -v s="$size" '$1 == a && $2 == s { if (b == "" || $3 < b) b = $3 } END { print b }' "$results")
    floor=$(awk -F, -v n="\"FloorWholeAction/$action/$size/repeats:3/real_time_best\"" \
      '$1 == n { printf "%.1f", $3 }' "$floors")
    printf '%-24s %12s %18s\n' "$action $size" "$best" "${floor:--}"
  done
done
printf '%-24s %12s\n' "PageDown frame $size" "$frame"
rm -f "$results" "$floors"
