#!/usr/bin/env bash
# Times a newcomer's first game: clones this repository at COMMIT (default HEAD) into a fresh
# folder, runs `bash scripts/play.sh --windowed` there and prints the seconds until talvijahti's
# window is on the display. Packages already installed are not reinstalled, so run it on a fresh
# machine to count their installation too. Needs a display:
#   bash scripts/with-display.sh bash scripts/first-game-time.sh [COMMIT]
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=${1:-HEAD}
work=$(mktemp -d /tmp/first-game.XXXXXX)
player=""
cleanup() {
  [[ -n $player ]] && pkill -P "$player" 2>/dev/null; [[ -n $player ]] && kill "$player" 2>/dev/null
  pkill -f "$work/clone/build/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
git clone -q "$repo" "$work/clone"
git -C "$work/clone" checkout -q "$commit"
export CCACHE_DISABLE=1  # a newcomer has no compiler cache
start=$SECONDS
(cd "$work/clone" && exec bash scripts/play.sh --windowed) >"$work/play.log" 2>&1 &
player=$!
deadline=$((SECONDS + 3600))
until xwininfo -root -tree 2>/dev/null | grep -q '"Talvijahti"'; do
  if ! kill -0 "$player" 2>/dev/null; then
    echo "first-game-time: play.sh ended before the window appeared:" >&2
    tail -n 20 "$work/play.log" >&2
    exit 1
  fi
  if ((SECONDS > deadline)); then
    echo "first-game-time: no window after an hour" >&2
    exit 1
  fi
  sleep 0.5
done
echo "$(git -C "$work/clone" rev-parse --short HEAD): talvijahti's window after $((SECONDS - start)) s"
