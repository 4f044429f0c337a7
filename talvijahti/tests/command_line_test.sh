#!/usr/bin/env bash
# The command line: a --scale without a whole number from 1 to 8, or an unknown option, ends
# with status 2 and a message naming what was wrong, before any window or data is looked for.
set -euo pipefail
game=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
while IFS='|' read -r options expected; do
  status=0
  # shellcheck disable=SC2086 # the options are split on purpose
  env -u DISPLAY SDL_VIDEODRIVER=dummy timeout 30 "$game" $options 2>"$errors" >/dev/null || status=$?
  [[ $status -eq 2 ]] || { echo "options '$options': expected status 2, got $status" >&2; cat "$errors" >&2; exit 1; }
  grep -qF -- "$expected" "$errors" || { echo "options '$options': expected \"$expected\" in:" >&2; cat "$errors" >&2; exit 1; }
done <<'CASES'
--scale 0|--scale takes a whole number from 1 to 8, not "0"
--scale 9|not "9"
--scale 2x|not "2x"
--windowed --scale|not ""
--scale --windowed|not "--windowed"
--size 2|unknown option "--size"
CASES
echo "command line: each wrong option ended with status 2 and said why"
