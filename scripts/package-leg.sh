#!/usr/bin/env bash
# The package leg: the packages made (scripts/package.sh) and checked as the
# systems take them. The .debs and the .tar.gzs (amd64, and arm64 with the
# AArch64 build's programs under qemu): contents, control fields,
# lintian, and the unpacked bundle run through the default build's host-style
# test programs, the older C library's host and Ardour's scanner
# (tests/packages/check_deb.sh). The Windows installer: a silent install and
# uninstall under Wine, the installed bundle run through the windows build's
# host-style test programs in between (tests/packages/check_installer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh build tests windows packages
scripts/package.sh
# The test programs the checks run.
cmake --preset default
cmake --build --preset default
cmake --preset aarch64
cmake --build --preset aarch64
cmake --build --preset windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
tests/packages/check_deb.sh dist/quorvel_"$version"_amd64.deb dist/quorvel-"$version"-linux-x86_64.tar.gz \
  build/package build
tests/packages/check_deb.sh dist/quorvel_"$version"_arm64.deb dist/quorvel-"$version"-linux-aarch64.tar.gz \
  build/package-aarch64 build/aarch64 aarch64
tests/packages/check_installer.sh dist/quorvel-"$version"-windows-x86_64-setup.exe build/windows \
  build/windows/installer/stage
echo "package leg passed in $((SECONDS - start)) s"
