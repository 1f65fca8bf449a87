#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks need,
# skipping those already present.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libtsan2 binutils "$@")
# The sanitizer and fuzzing builds, and the memory checker.
packages+=(valgrind clang-14 libclang-rt-14-dev llvm-14)
# The Windows build: the cross compiler, GoogleTest's source for it, Wine to run
# the tests, Python for the check of the macOS bundle description.
packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 python3)
# The command-line host (quorvel-host) and the demo.
packages+=(pkg-config libcli11-dev nlohmann-json3-dev libsndfile1-dev libfftw3-dev gnuplot-nox sox)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
updated=no
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# apt-get install of the packages given, after one package-list update per run.
apt_install() {
  if [ $updated = no ]; then
    $sudo apt-get update -q
    updated=yes
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$@"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"

# Ardour 7, the real host of the Ardour checks. Where it cannot be installed
# the checks skip themselves and say so; everything else goes on.
if ! installed ardour; then
  apt_install ardour || echo "Ardour could not be installed: the Ardour checks will be skipped"
fi
