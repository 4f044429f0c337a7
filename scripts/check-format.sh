#!/usr/bin/env bash
# Fails, naming each file, when a C or C++ file of the repository is not laid out as the root
# .clang-format says. To lay a file out: clang-format -i FILE (Debian's clang-format).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
clang_format=${CLANG_FORMAT:-clang-format}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
  # An unpacked source archive: the same files, found on disk.
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
fi
if ((${#files[@]} == 0)); then
  echo "no C or C++ files found under $(pwd)" >&2
  exit 1
fi
report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if ((status != 0)); then
  unformatted=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [[ -z $unformatted ]]; then
    echo "$report" >&2
  else
    echo "These files are not laid out as .clang-format says (clang-format -i FILE lays one out):" >&2
    sed 's/^/  /' <<<"$unformatted" >&2
  fi
  exit 1
fi
echo "${#files[@]} C and C++ files are laid out as .clang-format says"
