#!/usr/bin/env bash
# End to end on a large desktop (run it on a 2560 x 1440 screen): with --scale 2 the window is
# 1600 x 1200 and shows the 1x picture with every pixel doubled (hard edges, no blur); the
# mouse hovers and clicks the "Uusi peli" button where the player sees it, and a click where
# the button would be in an unscaled window does nothing. Without --scale the window is as
# large as fits ($2: the expected default width, 800 on a 1920 x 1080 screen).
# SHOT_DIR=folder keeps the screenshots for a look.
set -euo pipefail
source "$(dirname "$0")/lib/game_window.sh"
shots=${SHOT_DIR:-$(mktemp -d)}
mkdir -p "$shots"
trap 'stop_game; [[ -n ${SHOT_DIR:-} ]] || rm -rf "$shots"' EXIT
program=$(realpath "$1")
default_width=${2:-}
measure() { /usr/bin/python3 "$pictures" "$@"; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Ends the game and gives the next one a fresh scratch folder.
next_game() { stop_game; pid=""; scratch=$(mktemp -d); }

if [[ -n $default_width ]]; then
  window_width=$default_width start_game "$program" --windowed
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [[ $WIDTH == "$default_width" ]] || fail "the default window is ${WIDTH} wide, not $default_width"
  next_game
  exit $((failures > 0))
fi

# The pointer stays off the window while the still pictures are taken: no button is lit.
xdotool mousemove 0 0
# The inside of the two buttons in the game's own pixels, and of the first at 2x.
new_game="285 228 230 62"
quit="285 328 230 62"
new_game_2x="570 456 460 124"

# 1. The picture at 1x, still and lit.
window_width=800 start_game "$program" --windowed --scale 1
xdotool mousemove 0 0
grab_still "$shots/one.png"
xdotool mousemove --window "$win" 400 260
grab_still "$shots/one-lit.png"
next_game

# 2. The same at 2x.
window_width=1600 start_game "$program" --windowed --scale 2
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 1600 && $HEIGHT == 1200 ]] || fail "the window is ${WIDTH} x ${HEIGHT}, not 1600 x 1200"
xdotool mousemove 0 0
grab_still "$shots/two.png"

blocky=$(measure blocky "$shots/two.png" 2)
echo "2 x 2 blocks of one colour: $blocky"
awk -v b="$blocky" 'BEGIN { exit !(b >= 0.999) }' || fail "the 2x picture is blurred: only $blocky of its 2 x 2 blocks are of one colour"
# Inside the buttons nothing of the drifting snow shows through; the pictures must be equal there.
for area in "$new_game" "$quit"; do
  # shellcheck disable=SC2086
  differs=$(measure upscaled-differs "$shots/one.png" "$shots/two.png" 2 $area)
  [[ $differs == 0 ]] || fail "$differs pixels of the box $area differ from the 1x picture made twice as large"
done

# The pointer over the button lights it as at 1x: the position is taken in the game's own pixels.
xdotool mousemove --window "$win" 800 520
grab_still "$shots/two-lit.png"
# shellcheck disable=SC2086
differs=$(measure upscaled-differs "$shots/one-lit.png" "$shots/two-lit.png" 2 $new_game)
[[ $differs == 0 ]] || fail "the lit button at 2x differs from the 1x one in $differs pixels"
# shellcheck disable=SC2086
[[ $(measure brightness "$shots/two-lit.png" $new_game_2x) -gt $(measure brightness "$shots/two.png" $new_game_2x) ]] ||
  fail "the pointer over the button at 2x did not light it"

# Where the button is in an unscaled window nothing is lit, and a click there does nothing.
xdotool mousemove --window "$win" 400 260
grab_still "$shots/two-off.png"
# shellcheck disable=SC2086
[[ $(measure changed "$shots/two.png" "$shots/two-off.png" $new_game_2x) == 0 ]] ||
  fail "the pointer at the unscaled place of the button lit it"
click_at 400 260
grab_still "$shots/two-off-clicked.png"
# shellcheck disable=SC2086
[[ $(measure changed "$shots/two.png" "$shots/two-off-clicked.png" $new_game_2x) == 0 ]] ||
  fail "a click at the unscaled place of the button left the menu"

# A click on the button as the player sees it starts a game: the button goes.
click_at 800 520
# shellcheck disable=SC2086
for _ in $(seq 40); do
  grab "$shots/two-game.png"
  [[ $(measure changed "$shots/two.png" "$shots/two-game.png" $new_game_2x) -gt 20000 ]] && break
  sleep 0.25
done
# shellcheck disable=SC2086
[[ $(measure changed "$shots/two.png" "$shots/two-game.png" $new_game_2x) -gt 20000 ]] ||
  fail "the click on Uusi peli at 2x did not start a game"
kill -0 "$pid" || fail "the game ended"
exit $((failures > 0))
