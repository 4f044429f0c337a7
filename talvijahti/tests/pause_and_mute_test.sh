#!/usr/bin/env bash
# End to end in a virtual display, with the sound going to a file (SDL's disk audio driver):
#  - in play the picture moves; focusing another window pauses the game: a second later the
#    picture is unchanged and the sound is silent; focusing the game again goes on. P pauses
#    and goes on likewise.
#  - M silences the game's sound output and M again brings it back; the choice is kept in
#    $XDG_CONFIG_HOME/talvijahti/talvijahti.conf and the next start is silent from the first.
# SHOT_DIR=folder keeps the screenshots for a look.
set -euo pipefail
source "$(dirname "$0")/lib/game_window.sh"
shots=${SHOT_DIR:-$(mktemp -d)}
mkdir -p "$shots"
other=""
# The sound file and the settings outlive each game's scratch folder.
kept=$(mktemp -d)
trap 'stop_game; [[ -n $other ]] && kill "$other" 2>/dev/null; rm -rf "$kept"; [[ -n ${SHOT_DIR:-} ]] || rm -rf "$shots"' EXIT
program=$(realpath "$1")
trap 'echo "stopped at line $LINENO" >&2' ERR
# Gives a window the keyboard focus and waits (at most 5 s) until it has it; a window that is
# still being mapped refuses the focus for a moment.
focus() { # window
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$1" 2>/dev/null && [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.1
  done
  fail "window $1 did not take the focus"
  return 1
}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
audio=$kept/audio.raw
export XDG_CONFIG_HOME=$kept/config
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio
settings=$XDG_CONFIG_HOME/talvijahti/talvijahti.conf

# The loudest 16-bit sample written to the audio file since byte offset $1 (whole frames).
loudest_since() {
  /usr/bin/python3 - "$audio" "$1" <<'PY'
import array, sys
path, start = sys.argv[1], int(sys.argv[2]) // 4 * 4
with open(path, "rb") as f:
    f.seek(start)
    samples = array.array("h", f.read())
print(max((abs(s) for s in samples), default=-1))
PY
}
audio_size() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# Waits (at most 5 s) until the sound written from now on holds $1 (silent or sound) for half
# a second of audio, the mixer's buffer having passed.
wait_for_sound() { # silent|sound
  local from loudest
  for _ in $(seq 20); do
    from=$(( $(audio_size) + 4 * 4096 ))
    for _ in $(seq 40); do (( $(audio_size) >= from + 4 * 22050 )) && break; sleep 0.05; done
    loudest=$(loudest_since "$from")
    [[ $1 == silent && $loudest == 0 ]] && return 0
    [[ $1 == sound && $loudest -gt 100 ]] && return 0
  done
  return 1
}
# Waits (at most 5 s) for the picture to move: two screenshots in a row that differ.
wait_for_motion() {
  grab "$shots/motion-a.png"
  for _ in $(seq 20); do
    sleep 0.25
    grab "$shots/motion-b.png"
    cmp -s "$shots/motion-a.png" "$shots/motion-b.png" || return 0
  done
  return 1
}
# The picture is the same a second after it stood still.
expect_still() { # what
  grab_still "$shots/still-a.png" || { fail "$1: the picture never stood still"; return; }
  sleep 1
  grab "$shots/still-b.png"
  cmp -s "$shots/still-a.png" "$shots/still-b.png" || fail "$1: the picture changed within a second"
}

start_game "$program" --windowed
focus "$win"
click_at 400 260   # Uusi peli
xdotool mousemove --window "$win" 700 580
wait_for_motion || fail "the game does not move in play"
wait_for_sound sound || fail "no wind to be heard in play"

# Another window takes the focus: the game pauses.
xmessage -name other -geometry 200x100+0+0 "another window" &
other=$!
other_win=""
for _ in $(seq 50); do
  other_win=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -n1 || true)
  [[ -n $other_win ]] && break
  sleep 0.1
done
focus "$other_win"
expect_still "with the focus on another window"
wait_for_sound silent || fail "the wind blows on in a paused game"
grab "$shots/paused.png"
focus "$win"
wait_for_motion || fail "the game did not go on when its window had the focus again"

xdotool key --window "$win" p
expect_still "after P"
xdotool key --window "$win" p
wait_for_motion || fail "the game did not go on after P again"

# M silences and brings the sound back, and the file keeps the choice.
wait_for_sound sound || fail "no sound after the pause"
xdotool key --window "$win" m
wait_for_sound silent || fail "the sound went on after M"
[[ $(cat "$settings" 2>/dev/null) == "mute = yes" ]] || fail "the settings file holds \"$(cat "$settings" 2>/dev/null)\" after M"
wait_for_motion || fail "M stopped the game"
xdotool key --window "$win" m
wait_for_sound sound || fail "the sound did not come back after M again"
[[ $(cat "$settings" 2>/dev/null) == "mute = no" ]] || fail "the settings file holds \"$(cat "$settings" 2>/dev/null)\" after M again"
xdotool key --window "$win" m
wait_for_sound silent || fail "the sound went on after the third M"

# The next start remembers: silent from the first frame of play.
stop_game
pid=""
rm -f "$audio"
scratch=$(mktemp -d)
start_game "$program" --windowed
focus "$win"
click_at 400 260
wait_for_motion || fail "the second game does not move"
for _ in $(seq 40); do (( $(audio_size) >= 4 * 44100 )) && break; sleep 0.05; done
[[ $(loudest_since 0) == 0 ]] || fail "the game started muted was heard"
exit $((failures > 0))
