#!/usr/bin/env bash
# Every test: installs what is missing, builds the default preset and runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
