#!/usr/bin/env bash
# Makes the install packages into dist/, installing and building what they
# need:
#   quorvel_<version>_amd64.deb and quorvel-<version>-linux-x86_64.tar.gz, by
#     CPack from the package preset (the default build in the Linux system
#     layout: /usr/lib/vst3, /usr/share/vst3/presets)
#   quorvel_<version>_arm64.deb and quorvel-<version>-linux-aarch64.tar.gz, the
#     same from the package-aarch64 preset (the AArch64 cross build)
#   quorvel-<version>-windows-x86_64-setup.exe, by NSIS from the windows
#     preset's build (target quorvel_installer)
# The macOS .pkg is made by the workflow's macOS job. scripts/package-leg.sh
# makes them and checks them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build packages
# Dates inside the packages (the changelog's) are the last commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH

cmake --preset package
cmake --build --preset package
cpack --preset package
cmake --preset package-aarch64
cmake --build --preset package-aarch64
cpack --preset package-aarch64
cmake --preset windows
cmake --build --preset windows --target quorvel_installer

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
rm -rf dist
mkdir dist
cp build/package/packages/quorvel_"$version"_amd64.deb \
  build/package/packages/quorvel-"$version"-linux-x86_64.tar.gz \
  build/package-aarch64/packages/quorvel_"$version"_arm64.deb \
  build/package-aarch64/packages/quorvel-"$version"-linux-aarch64.tar.gz \
  build/windows/packages/quorvel-"$version"-windows-x86_64-setup.exe dist/
echo "Packages in dist/:"
ls -l dist
