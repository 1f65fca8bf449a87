#!/usr/bin/env bash
# The scenes rendered by the x86-64 build's render_scenes and by this build's,
# run through the emulator, then compared (compare_scenes, through the
# emulator too). Exits 77 when there is no x86-64 program to compare with.
# Usage: same_bits.sh NATIVE_RENDER RENDER COMPARE WORK_DIR EMULATOR...
set -u
native=$1 render=$2 compare=$3 dir=$4
shift 4
if [ ! -x "$native" ]; then
  echo "skipped: no x86-64 render_scenes at $native; build the default preset first, or point QUORVEL_NATIVE_BUILD at an x86-64 build tree"
  exit 77
fi
mkdir -p "$dir"
"$native" "$dir/x86_64.f32" || { echo "the x86-64 render_scenes failed"; exit 1; }
"$@" "$render" "$dir/aarch64.f32" || { echo "the aarch64 render_scenes failed"; exit 1; }
"$@" "$compare" "$dir/x86_64.f32" "$dir/aarch64.f32"
