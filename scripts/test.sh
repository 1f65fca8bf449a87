#!/usr/bin/env bash
# Every test: installs what is missing, then runs the legs one after another,
# each mostly a workflow of CMakePresets.json (configure, build, test) in a
# build tree of its own, and ends with the format check. Each leg is announced
# and timed; the table of the legs and their tests ends the output, also when a
# leg fails (scripts/legs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/legs.sh
scripts/install-deps.sh
# As many tests at once as there are cores, unless the caller says otherwise.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The main job itself, installing into a scratch folder.
main_job() {
  local scratch
  scratch=$(mktemp -d)
  scripts/build.sh "$scratch"
  test -f "$scratch/quorvel.vst3/Contents/Resources/moduleinfo.json"
  ls "$scratch"/presets/*/*/*.vstpreset >/dev/null
  rm -rf "$scratch"
}
# The fuzz targets (clang, ASan and UBSan), each run for a minute from its seed
# corpus as a smoke test, and the faults planted in a scratch copy of the tree
# they must catch.
fuzz_leg() {
  cmake --workflow --preset fuzz
  fuzz/run.sh 60
  fuzz/planted.sh 60
}
# The universal macOS bundle cross-built as Mach-O through the build's Apple
# branch, and read slice by slice as a Mac would find it, as built and as
# installed and stripped.
macho_leg() {
  cmake --workflow --preset macho
  tests/module/check_macho.sh build/macho/quorvel.vst3
  tests/module/check_macho_installed.sh build/macho
}

leg main main_job
# The unit, host-style, quorvel-host, valgrind and Ardour tests.
leg default cmake --workflow --preset default
# clang-tidy's checks (.clang-tidy) over the default build's sources, no finding allowed.
leg tidy scripts/check-tidy.sh
# The Linux AArch64 build, cross-compiled, its whole suite run under qemu-user,
# its output compared bit for bit with the default build's.
leg aarch64 cmake --workflow --preset aarch64
# The bundle built without quorvel-host still carries its moduleinfo.json.
leg minimal cmake --workflow --preset minimal
# The processor's threaded tests under ThreadSanitizer (their own small build).
leg tsan cmake --workflow --preset tsan
# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, but the
# allocation-counting tests and the linkage check, which cannot work under
# them, the Ardour checks, as Ardour cannot load a sanitized module, and the
# valgrind runs, which the sanitizers stand in for.
leg asan cmake --workflow --preset asan
leg fuzz fuzz_leg
# The whole tree built by clang against LLVM's libc++ 14, the C++ library of
# an older Apple toolchain, every test run there.
leg libcxx cmake --workflow --preset libcxx
leg macho macho_leg
# The Windows build, cross-compiled, its whole suite run under Wine; Wine's
# server and prefix go away at the end, passed or not.
at_exit cmake --build --preset windows --target wine_stop
leg windows cmake --workflow --preset windows
# The install packages, made and checked as the systems take them.
leg package scripts/package-leg.sh
# Last, so that a formatting slip does not hide the tests' results.
leg format scripts/check-format.sh
