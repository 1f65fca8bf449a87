#!/usr/bin/env bash
# Fails unless every tracked C++ source is formatted as .clang-format says, by
# clang-format 14 (other versions format some constructs differently). Lists
# the files and lines that are not; `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format.sh: clang-format 14 is missing (scripts/install-deps.sh tests installs it)" >&2
  exit 2
fi
# Without git (a tree from an archive) every source outside the build trees counts.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' sources < <(git ls-files -z '*.cpp' '*.h')
else
  mapfile -d '' sources < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if ! "$format" --dry-run --Werror "${sources[@]}"; then
  echo "format: not as .clang-format says (above); clang-format -i the files named"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format says"
