#!/usr/bin/env bash
# wtrq --demo in a virtual display: after the intro the autopilot plays, so buildings appear on
# the map under the game's top bar without any input of ours; a click of ours gives the game back to the main menu, where
# Down twice and Return quit with status 0.
# Arguments: the wtrq program and the game data folder (the one holding data/).
set -uo pipefail
wtrq=$(realpath "$1")
data=$(realpath "$2")
# SHOT_DIR=folder keeps the screenshots for a look.
source "$(dirname "${BASH_SOURCE[0]}")/../../scoreboard/tests/end_to_end_helpers.sh"

cd "$work/elsewhere"
WTRQ_DATA=$data "$wtrq" --demo 2>"$work/stderr.txt" &
pid=$!
started+=("$pid")
if find_window; then
  press_until_changed space "$pid" || fail "the intro did not end on a key press"
  sleep 0.5
  grab "$shots/demo-start.png"
  # The map under the status line: each building the pilot buys changes a tile or more of it.
  played=0
  for _ in $(seq 1 120); do
    sleep 0.5
    grab "$shots/demo-now.png"
    # The game's menu button stays where it is: the window still shows the game.
    if (($(changed_pixels "$shots/demo-start.png" "$shots/demo-now.png" 0 96 640 384) > 3000)) &&
      (($(changed_pixels "$shots/demo-start.png" "$shots/demo-now.png" 0 0 140 20) == 0)); then
      played=1
      break
    fi
  done
  cp "$shots/demo-now.png" "$shots/demo-playing.png"
  ((played)) || fail "no buildings appeared within a minute of the demo"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 320)) $((Y + 300)) click 1
  sleep 1
  grab "$shots/demo-given-back.png"
  press_until_changed Down "$pid" || fail "Down did not move the main menu's highlight after the click"
  press_until_changed Down "$pid" || fail "the second Down did not move the menu highlight"
  xdotool key --clearmodifiers Return
fi
exit_status_of "$pid" "wtrq after the demo and Quit"; status=$?
[[ $status == 0 ]] || fail "status $status after the demo and Quit ($(cat "$work/stderr.txt"))"
[[ -z $(ls -A "$XDG_RUNTIME_DIR") ]] || fail "scratch files left: $(ls -AR "$XDG_RUNTIME_DIR")"

exit $((failures > 0))
