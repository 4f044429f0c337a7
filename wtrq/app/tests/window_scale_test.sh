#!/usr/bin/env bash
# wtrq's window on a 1920 x 1080 desktop (run it on such a screen): 1280 x 960 by default, the
# 640 x 480 picture with every pixel doubled; a right click on the map at 2x opens the build
# menu where it opens at 1x (--scale 1), with the same picture, and the pointer lights the
# same menu line. SHOT_DIR=folder keeps the screenshots.
# Arguments: the wtrq program and the game data folder (the one holding data/).
set -uo pipefail
wtrq=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../../scoreboard/tests/end_to_end_helpers.sh"
pictures=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../../talvijahti/tests/lib/pictures.py")
measure() { $py "$pictures" "$@"; }

# The whole client area of the window.
grab_all() { # file
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  measure grab "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
# Waits (at most 10 s) for the colour of a window pixel.
wait_for_colour() { # x y "r g b"
  for _ in $(seq 50); do
    grab_all "$work/probe.png"
    [[ $($py -c "
import sys
from PIL import Image
print(*Image.open(sys.argv[1]).convert('RGB').getpixel((int(sys.argv[2]), int(sys.argv[3]))))" \
      "$work/probe.png" "$1" "$2") == "$3" ]] && return 0
    sleep 0.2
  done
  return 1
}

# Starts wtrq with the arguments, passes the intro, begins a game and right-clicks at the
# place of the map that is (100, 100) in the game's own pixels; keeps the build menu's picture
# as $shots/menu-$1.png and, with the pointer on its first line, $shots/lit-$1.png.
build_menu_at() { # scale [args...]
  local scale=$1 pid
  shift
  WTRQ_DATA=$data "$wtrq" "$@" 2>"$work/stderr.txt" &
  pid=$!
  started+=("$pid")
  find_window || return 1
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "window of $* : ${WIDTH} x ${HEIGHT}"
  [[ $WIDTH == $((640 * scale)) && $HEIGHT == $((480 * scale)) ]] ||
    fail "the window of \"$*\" is ${WIDTH} x ${HEIGHT}, not $((640 * scale)) x $((480 * scale))"
  press_until_changed space "$pid" || fail "the intro did not end on a key press"
  press_until_changed Return "$pid" || fail "Return did not begin a game"
  xdotool mousemove --window "$window" $((100 * scale)) $((100 * scale))
  sleep 0.5
  xdotool click 3
  wait_for_colour $((100 * scale)) $((100 * scale)) "200 0 0" || fail "no build menu where the right click was at ${scale}x"
  grab_all "$shots/menu-$scale.png"
  xdotool mousemove --window "$window" $((200 * scale)) $((114 * scale))
  wait_for_colour $((200 * scale)) $((104 * scale)) "180 0 0" || fail "the pointer did not light the first line at ${scale}x"
  grab_all "$shots/lit-$scale.png"
  kill "$pid"
  wait "$pid" 2>/dev/null
  forget "$pid"
}

cd "$work/elsewhere"
build_menu_at 1 --scale 1
build_menu_at 2

# The menu panel is opaque: at 2x it is the 1x panel with every pixel doubled.
for picture in menu lit; do
  differs=$(measure upscaled-differs "$shots/$picture-1.png" "$shots/$picture-2.png" 2 100 100 211 221)
  [[ $differs == 0 ]] || fail "$differs pixels of the $picture panel at 2x differ from the 1x one made twice as large"
done
blocky=$(measure blocky "$shots/menu-2.png" 2)
echo "2 x 2 blocks of one colour: $blocky"
awk -v b="$blocky" 'BEGIN { exit !(b >= 0.999) }' || fail "the 2x picture is blurred ($blocky of its 2 x 2 blocks are of one colour)"
exit $((failures > 0))
