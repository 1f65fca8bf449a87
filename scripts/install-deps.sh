#!/usr/bin/env bash
# Installs the Debian 12 packages of the named groups (every group when none is
# named), skipping those already present.
# Usage: scripts/install-deps.sh [build] [tool] [tests] [windows] [ardour] [fuzz] [apple] [packages]
set -euo pipefail
[ $# -gt 0 ] || set -- build tool tests windows ardour fuzz apple packages
packages=()
optional=()
# Adds the packages of group $1.
add_group() {
  case $1 in
    # The bundle.
    build) packages+=(g++ cmake ninja-build) ;;
    # quorvel-host, and the demo it renders.
    tool) packages+=(pkg-config libcli11-dev nlohmann-json3-dev libsndfile1-dev libfftw3-dev gnuplot-nox sox) ;;
    # The suites and benchmarks, ThreadSanitizer's runtime, the memory checker,
    # the check of the macOS bundle description, the format check, and the
    # Debian 11 root of the older C library's load test.
    tests) packages+=(libgtest-dev libgmock-dev libbenchmark-dev libtsan2 binutils valgrind python3 clang-format debootstrap) ;;
    # The cross compiler, GoogleTest's source for it, Wine to run the tests.
    windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64) ;;
    # Ardour 7, the real host of the Ardour checks, which skip themselves and
    # say so where it cannot be installed.
    ardour) optional+=(ardour) ;;
    # clang with its sanitizer runtimes and libFuzzer.
    fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    # What stands in for Apple's toolchain: clang with LLVM's libc++ (the libc++
    # leg) and lld's Mach-O linker with the tools that read the result (the
    # Mach-O leg).
    apple) packages+=(clang-14 libc++-dev libc++abi-dev lld-14 llvm-14 file) ;;
    # The install packages and their checks: the Windows build they are made
    # from, what CPack's .deb needs (file, dpkg-shlibdeps), lintian, and the
    # Windows installer's compiler (Wine runs it).
    packages)
      add_group windows
      packages+=(file dpkg-dev lintian nsis)
      ;;
    *)
      echo "install-deps.sh: no group '$1' (build tool tests windows ardour fuzz apple packages)" >&2
      exit 2
      ;;
  esac
}
for group in "$@"; do
  add_group "$group"
done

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
for p in ${packages[@]+"${packages[@]}"}; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"

for p in ${optional[@]+"${optional[@]}"}; do
  installed "$p" || apt_install "$p" || echo "$p could not be installed: the checks that need it will be skipped"
done
