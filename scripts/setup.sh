#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not yet installed: "play" (what
# building and playing the games needs, packages-play.txt) and "test" (what the whole test suite
# needs besides, packages-test.txt); both when none is named. Idempotent and silent when
# everything is already there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$@")
[[ ${#lists[@]} -gt 0 ]] || lists=(play test)
files=()
for list in "${lists[@]}"; do
  [[ -f "$here/packages-$list.txt" ]] || { echo "setup: no package list \"$list\" (play or test)" >&2; exit 2; }
  files+=("$here/packages-$list.txt")
done
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${files[@]}" | grep -v '^$')

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq >/dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
