#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree is not laid out as
# .clang-format says. Mend one with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 16 -P "$(nproc)" sh -c \
    'for f; do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' sh)"
if [ -n "$unformatted" ]; then
  echo "Not formatted with .clang-format (run clang-format -i on them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
