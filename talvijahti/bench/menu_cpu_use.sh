#!/usr/bin/env bash
# How much processor time talvijahti takes on its main menu, while a game is played (the
# autopilot's demo), or in that game paused with P: starts the program in a window of the virtual display, waits for the
# window, then reads the process's CPU time over a number of seconds. Prints the share of one
# core in percent.
# Usage: bash scripts/with-display.sh bash talvijahti/bench/menu_cpu_use.sh PROGRAM [menu|game|paused] [SECONDS]
set -euo pipefail
program=$1
what=${2:-menu}
seconds=${3:-10}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
# Nothing of the user's settings is read or written.
scratch=$(mktemp -d)
export XDG_CONFIG_HOME=$scratch/config
args=(--windowed)
[[ $what != menu ]] && args+=(--demo)
"$program" "${args[@]}" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Talvijahti$' 2>/dev/null | head -n1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "no talvijahti window appeared" >&2; exit 1; }
sleep 2  # loading pictures and sounds is not what is measured
if [[ $what == paused ]]; then
  xdotool windowfocus --sync "$window" key --window "$window" p
  sleep 1
fi
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }  # user + system, in clock ticks
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v w="$what" \
  'BEGIN { printf "%s CPU use: %.1f%% of one core over %d s\n", w, 100 * t / hz / s, s }'
