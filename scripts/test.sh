#!/usr/bin/env bash
# Every test: installs what is missing, then builds and runs the default preset
# (unit, host-style, host tool, valgrind and Ardour tests), the threaded tests
# under ThreadSanitizer, every test under ASan and UBSan, a short run of each
# fuzz target, and the Windows build's whole suite under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
# The threaded tests again under ThreadSanitizer (their own small build).
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer (all
# but the allocation-counting tests and the linkage check, which cannot work
# under them, the Ardour checks, as Ardour cannot load a sanitized module, and
# the valgrind runs, which the sanitizers stand in for).
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
# The fuzz targets, built with clang, ASan and UBSan, each run briefly from its
# seed corpus as a smoke test (fuzz/run.sh SECONDS for a longer run).
cmake --preset fuzz
cmake --build --preset fuzz
fuzz/run.sh 60
# The Windows build, cross-compiled, its whole suite run under Wine; Wine's
# server and prefix go away afterwards, passed or not.
cmake --preset windows
cmake --build --preset windows
trap 'cmake --build --preset windows --target wine_stop >/dev/null' EXIT
ctest --preset windows
