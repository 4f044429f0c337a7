# Helpers for end-to-end tests of talvijahti inside a virtual X server; sourced, not run.
#   start_game PROGRAM [ARGS...]  starts the game in a scratch folder (it must find its data
#                                 by itself); sets pid, and win to its visible window,
#                                 $window_width wide (800 unless set)
#   click_at X Y                  presses and releases the left button at a window point
#   wait_for_exit [SECONDS]       waits for the game to end; sets status, fails on time-out
# The caller's EXIT trap should run stop_game.

pid=""
win=""
status=""
window_width=${window_width:-800}
scratch=$(mktemp -d)
# The player's own settings are neither read nor changed.
export XDG_CONFIG_HOME=$scratch/config

stop_game() {
  # SIGKILL: a game that ignores window-close requests may ignore a polite end too.
  if [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  # A game started next must not find this one's window before the server has removed it.
  if [[ -n "$win" ]]; then
    for _ in $(seq 50); do xwininfo -id "$win" >/dev/null 2>&1 || break; sleep 0.1; done
  fi
  rm -rf "$scratch"
  return 0
}

start_game() {
  (cd "$scratch" && exec "$@") &
  pid=$!
  local info
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended before its window appeared" >&2; return 1; }
    # Visible and of the width looked for: SDL may create and replace windows of the same name
    # while starting.
    for candidate in $(xdotool search --onlyvisible --name '^Talvijahti$' 2>/dev/null); do
      info=$(xwininfo -id "$candidate" 2>/dev/null || true)
      if grep -q "Width: $window_width\$" <<<"$info"; then win=$candidate; sleep 1; return 0; fi
    done
    sleep 0.1
  done
  echo "no $window_width-pixel window titled Talvijahti appeared" >&2
  return 1
}

click_at() {
  xdotool mousemove --window "$win" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.2 mouseup 1
}

wait_for_exit() {
  local tenths=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the game is still running" >&2
    return 1
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
}

pictures=$(dirname "${BASH_SOURCE[0]}")/pictures.py
# grab FILE [W H]: a screenshot of the game window's client area (by default its whole size).
grab() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$win")"
  /usr/bin/python3 "$pictures" grab "$1" "$X" "$Y" "${2:-$WIDTH}" "${3:-$HEIGHT}"
}

# grab_still FILE: waits (at most 10 s) until two screenshots in a row are alike, keeps the last.
grab_still() {
  local previous=$scratch/still-previous.png
  grab "$previous"
  for _ in $(seq 40); do
    sleep 0.25
    grab "$1"
    cmp -s "$previous" "$1" && return 0
    cp "$1" "$previous"
  done
  echo "the window never stood still" >&2
  return 1
}
