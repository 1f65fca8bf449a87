#!/usr/bin/env bash
# The macOS bundle as the packages install it: cmake --install --strip of the
# bundle component into a scratch prefix, then every check of check_macho.sh
# on the installed bundle (the arm64 slice's page hashes must hold after the
# strip, which signs it again), and the strip itself seen in each slice: no
# local symbol left.
# Usage: check_macho_installed.sh BUILD_TREE
source "$(dirname "$0")/macho_tools.sh"
[ $# -eq 1 ] || usage
build=${1%/}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build" --prefix "$prefix" --strip --component bundle >/dev/null; then
  echo "FAIL: cmake --install $build --strip --component bundle"
  exit 1
fi
bundle_dir=$(sed -n 's/^QUORVEL_INSTALL_BUNDLE_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
bundle=$prefix/$bundle_dir/quorvel.vst3
objects=$build/src/vst3/CMakeFiles/quorvel_module_objects.dir/processor
"$here/check_macho.sh" "$bundle" "$objects/plugin_process.cpp.o" "$objects/plugin_params.cpp.o"
status=$?
for arch in x86_64 arm64; do
  locals=$("$objdump" --macho --arch="$arch" --syms "$bundle/Contents/MacOS/quorvel" | awk '$2 == "l"' | wc -l)
  if [ "$locals" -eq 0 ]; then
    echo "ok: $arch: stripped (no local symbols)"
  else
    echo "FAIL: $arch: $locals local symbols left after the install's strip"
    status=1
  fi
done
[ $status -eq 0 ] && echo "installed and stripped: all checks passed"
exit $status
