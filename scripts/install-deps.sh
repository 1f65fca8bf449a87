#!/usr/bin/env bash
# Installs the Debian 12 packages of the named groups (every group when none is
# named), skipping those already present.
# Usage: scripts/install-deps.sh [build] [tool] [tests] [windows] [aarch64] [ardour] [fuzz] [apple] [packages]
set -euo pipefail
[ $# -gt 0 ] || set -- build tool tests windows aarch64 ardour fuzz apple packages
packages=()
optional=()
foreign=no
# Adds the packages of group $1.
add_group() {
  case $1 in
    # The bundle.
    build) packages+=(g++ cmake ninja-build) ;;
    # quorvel-host, and the demo it renders.
    tool) packages+=(pkg-config libcli11-dev nlohmann-json3-dev libsndfile1-dev libfftw3-dev gnuplot-nox sox) ;;
    # The suites and benchmarks, ThreadSanitizer's runtime, the memory checker,
    # the check of the macOS bundle description, the format and tidy checks,
    # and the Debian 11 root of the older C library's load test.
    tests) packages+=(libgtest-dev libgmock-dev libbenchmark-dev libtsan2 binutils valgrind python3 clang-format clang-tidy debootstrap) ;;
    # The cross compiler, GoogleTest's source for it, Wine to run the tests.
    windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64) ;;
    # The AArch64 cross compiler (with the arm64 C library and its headers),
    # qemu-user to run its programs, GoogleTest's source, and quorvel-host's
    # libraries for arm64 from Debian's multiarch.
    aarch64)
      packages+=(g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user googletest
        libsndfile1-dev:arm64 libfftw3-dev:arm64)
      foreign=yes
      ;;
    # Ardour 7, the real host of the Ardour checks, which skip themselves and
    # say so where it cannot be installed.
    ardour) optional+=(ardour) ;;
    # clang with its sanitizer runtimes and libFuzzer, and Python for the
    # check of the call-order seeds.
    fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14 python3) ;;
    # What stands in for Apple's toolchain: clang with LLVM's libc++ (the libc++
    # leg) and lld's Mach-O linker with the tools that read the result (the
    # Mach-O leg), and the arm64 C library's headers for the arm64 slice.
    apple) packages+=(clang-14 libc++-dev libc++abi-dev lld-14 llvm-14 file libc6-dev-arm64-cross) ;;
    # The install packages and their checks: the Windows and AArch64 builds
    # they are made from, what CPack's .deb needs (file, dpkg-shlibdeps), lintian, and the
    # Windows installer's compiler (Wine runs it).
    packages)
      add_group windows
      add_group aarch64
      packages+=(file dpkg-dev lintian nsis)
      ;;
    *)
      echo "install-deps.sh: no group '$1' (build tool tests windows aarch64 ardour fuzz apple packages)" >&2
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

# Packages of another architecture (PKG:arm64) need it known to dpkg first.
if [ $foreign = yes ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  updated=no
fi

missing=()
for p in ${packages[@]+"${packages[@]}"}; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"

for p in ${optional[@]+"${optional[@]}"}; do
  installed "$p" || apt_install "$p" || echo "$p could not be installed: the checks that need it will be skipped"
done
