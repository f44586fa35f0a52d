#!/usr/bin/env bash
# Formats the C++ sources with the pinned clang-format (Debian 12's, version 14), or with --check
# lists the files that differ and fails, so that reviews talk about design and not spaces.
set -euo pipefail
cd "$(dirname "$0")/.."
want=14
fmt=""
for candidate in "clang-format-$want" clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 &&
     "$candidate" --version | grep -q "version $want\."; then
    fmt=$candidate
    break
  fi
done
if [ -z "$fmt" ]; then
  echo "varnique: clang-format $want is needed (Debian package clang-format-$want)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.cc')
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    if ! "$fmt" --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'varnique: not formatted (run make format): %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "varnique: ${#files[@]} files formatted"
else
  "$fmt" -i "${files[@]}"
fi
