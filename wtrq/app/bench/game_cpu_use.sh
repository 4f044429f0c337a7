#!/usr/bin/env bash
# How much processor time a running game of wtrq takes: starts the program in a virtual
# display, passes the intro and begins a game from the main menu (each key pressed until the
# screen answers), then reads the process's CPU time over a number of seconds of play.
# Prints the share of one core in percent.
# Usage: bash scripts/with-display.sh bash wtrq/app/bench/game_cpu_use.sh PROGRAM [SECONDS]
set -uo pipefail
program=$(realpath "$1")
seconds=${2:-10}
source "$(dirname "${BASH_SOURCE[0]}")/../../scoreboard/tests/end_to_end_helpers.sh"

cd "$work/elsewhere"
"$program" >/dev/null 2>&1 &
pid=$!
started+=("$pid")
find_window || exit 1
press_until_changed space "$pid" || { echo "the intro did not end" >&2; exit 1; }
press_until_changed Return "$pid" || { echo "no game began" >&2; exit 1; }
sleep 2  # the game's resources are loaded and the loop has settled

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }  # user + system, in clock ticks
before=$(ticks)
sleep "$seconds"
after=$(ticks)
grab "$shots/game.png"
kill -0 "$pid" 2>/dev/null || { echo "wtrq ended during the measurement" >&2; exit 1; }
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "game CPU use: %.1f%% of one core over %d s\n", 100 * t / hz / s, s }'
