#!/usr/bin/env bash
# wtrq pauses in a virtual display: once a game runs, another window taking the input focus
# shows "Paused" and the game's frame is unchanged a second later; the focus back, the time
# runs again. P pauses and goes on the same way. SHOT_DIR=folder keeps the screenshots.
# Arguments: the wtrq program and the game data folder (the one holding data/).
set -uo pipefail
wtrq=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../../scoreboard/tests/end_to_end_helpers.sh"

# The box the time left is drawn in, and the middle of the screen where "Paused" goes.
time_box=(480 34 160 30)
sign_box=(250 215 140 50)

# Waits (up to the deadline in seconds) until the box differs from the given screenshot.
changes_within() { # seconds reference x y w h
  local shot=$work/probe.png deadline=$((SECONDS + $1))
  while ((SECONDS <= deadline)); do
    grab "$shot" && [[ $(changed_pixels "$2" "$shot" "$3" "$4" "$5" "$6") != 0 ]] && return 0
    sleep 0.1
  done
  return 1
}
# Waits until two screenshots a second apart are the same in every pixel.
frame_stands_still() { # name
  local first=$shots/$1-first.png second=$shots/$1-second.png
  grab "$first"
  sleep 1.2
  grab "$second"
  [[ $(changed_pixels "$first" "$second" 0 0 640 480) == 0 ]]
}

cd "$work/elsewhere"
WTRQ_DATA=$data "$wtrq" 2>"$work/stderr.txt" &
pid=$!
started+=("$pid")
if find_window; then
  press_until_changed space "$pid" || fail "the intro did not end"
  press_until_changed Return "$pid" || fail "Begin did not start a game"
  grab "$shots/running.png"
  changes_within 5 "$shots/running.png" "${time_box[@]}" || fail "the time left does not run"

  # Another window takes the focus (placed beside the game's, so screenshots see only the game).
  xmessage -title "Another window" -geometry +700+600 "another window" 2>/dev/null &
  other_pid=$!
  started+=("$other_pid")
  other=""
  for _ in $(seq 1 100); do
    other=$(xdotool search --name '^Another window$' 2>/dev/null | head -n1) && [[ -n $other ]] && break
    sleep 0.1
  done
  [[ -n $other ]] || fail "no other window appeared"
  grab "$shots/before-focus-lost.png"
  xdotool windowfocus --sync "$other"
  changes_within 5 "$shots/before-focus-lost.png" "${sign_box[@]}" || fail "no Paused sign after the focus left"
  frame_stands_still focus-lost || fail "the game's frame changed while the focus was away"
  grab "$shots/paused.png"

  xdotool windowfocus --sync "$window"
  changes_within 5 "$shots/paused.png" "${time_box[@]}" || fail "the time does not run again with the focus back"
  grab "$shots/resumed.png"
  [[ $(changed_pixels "$shots/paused.png" "$shots/resumed.png" "${sign_box[@]}") != 0 ]] ||
    fail "the Paused sign stayed after the focus came back"

  # P pauses, and P again goes on.
  grab "$shots/before-p.png"
  xdotool key --clearmodifiers p
  changes_within 5 "$shots/before-p.png" "${sign_box[@]}" || fail "no Paused sign after P"
  frame_stands_still after-p || fail "the game's frame changed while paused with P"
  grab "$shots/paused-p.png"
  xdotool key --clearmodifiers p
  changes_within 5 "$shots/paused-p.png" "${time_box[@]}" || fail "the time does not run again after P"

  xdotool key --clearmodifiers Escape
  sleep 1
  press_until_changed Down "$pid" || fail "no main menu after the game"
  xdotool key --clearmodifiers Down
  sleep 0.3
  xdotool key --clearmodifiers Return
fi
exit_status_of "$pid" "wtrq after Quit"; status=$?
[[ $status == 0 ]] || fail "status $status after Quit ($(cat "$work/stderr.txt"))"
exit $((failures > 0))
