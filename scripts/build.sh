#!/usr/bin/env bash
# The main job: installs what is missing, builds the bundle and installs it
# where Linux hosts look for user plug-ins (~/.vst3, or the prefix given as $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target quorvel
if [ $# -gt 0 ]; then
  cmake --install build --prefix "$1"
else
  cmake --install build
fi
