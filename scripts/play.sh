#!/usr/bin/env bash
# Installs what building and playing the games needs, builds the two games (nothing else) and
# starts one: talvijahti unless the first argument names the other game (bash scripts/play.sh
# wtrq). Further arguments go to the game (for example --windowed for talvijahti, -fullscreen
# for wtrq).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=talvijahti
if [[ ${1:-} == wtrq || ${1:-} == talvijahti ]]; then
  game=$1
  shift
fi
bash scripts/setup.sh play
cmake --preset play >/dev/null
cmake --build --preset play >/dev/null
case $game in
  wtrq) exec build/play/wtrq/app/wtrq "$@" ;;
  *) exec build/play/talvijahti/talvijahti "$@" ;;
esac
