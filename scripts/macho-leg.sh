#!/usr/bin/env bash
# The Mach-O leg: the macOS bundle cross-built on Linux through the build's own
# Apple branch (clang 14, libc++ and lld's Mach-O linker against the stand-in
# SDK in cmake/macos-stub), then read as a Mac would find it. It proves the
# build's side of macOS; what only a Mac proves is in docs/macos.md.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
cmake --preset macho
cmake --build --preset macho
tests/module/check_macho.sh build/macho/quorvel.vst3
echo "Mach-O leg passed in $((SECONDS - start)) s"
