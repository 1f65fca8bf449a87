#!/usr/bin/env bash
# Every test: installs what is missing, then runs the legs one after another,
# each a workflow of CMakePresets.json (configure, build, test) in a build tree
# of its own, and ends with the format check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# As many tests at once as there are cores, unless the caller says otherwise.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The main job itself, installing into a scratch folder.
scratch=$(mktemp -d)
scripts/build.sh "$scratch"
test -f "$scratch/quorvel.vst3/Contents/Resources/moduleinfo.json"
ls "$scratch"/presets/*/*/*.vstpreset >/dev/null
rm -rf "$scratch"
# The unit, host-style, quorvel-host, valgrind and Ardour tests.
cmake --workflow --preset default
# The bundle built without quorvel-host still carries its moduleinfo.json.
cmake --workflow --preset minimal
# The processor's threaded tests under ThreadSanitizer (their own small build).
cmake --workflow --preset tsan
# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, but the
# allocation-counting tests and the linkage check, which cannot work under
# them, the Ardour checks, as Ardour cannot load a sanitized module, and the
# valgrind runs, which the sanitizers stand in for.
cmake --workflow --preset asan
# The fuzz targets (clang, ASan and UBSan), each run for a minute from its seed
# corpus as a smoke test.
cmake --workflow --preset fuzz
fuzz/run.sh 60
# And they catch faults planted in a scratch copy of the tree.
fuzz/planted.sh 60
# The whole tree built by clang against LLVM's libc++ 14, the C++ library of
# an older Apple toolchain, every test run there.
cmake --workflow --preset libcxx
# The macOS bundle cross-built as Mach-O through the build's Apple branch, and
# read as a Mac would find it, as built and as installed and stripped.
cmake --workflow --preset macho
tests/module/check_macho.sh build/macho/quorvel.vst3
tests/module/check_macho_installed.sh build/macho
# The Windows build, cross-compiled, its whole suite run under Wine; Wine's
# server and prefix go away afterwards, passed or not.
trap 'cmake --build --preset windows --target wine_stop >/dev/null' EXIT
cmake --workflow --preset windows
# The install packages, made and checked as the systems take them.
scripts/package-leg.sh

# Last, so that a formatting slip does not hide the tests' results.
scripts/check-format.sh
