#!/usr/bin/env bash
# The macOS bundle as a Mac would find it, read with LLVM's Mach-O tools, so
# that it runs where no Mac is: the module is a 64-bit x86-64 MH_BUNDLE that
# exports exactly the entry points and the text parser, needs no library but
# libSystem, and loads from macOS 10.13 on; the audio path's objects have no
# stack canaries while the rest of the module has them; Info.plist and PkgInfo
# lie beside the module, and Info.plist names it as the executable.
# The audio path's objects default to where CMake puts them beside the bundle.
# Usage: check_macho.sh BUNDLE [AUDIO_PATH_OBJECT...]
set -uo pipefail
export LC_ALL=C
if [ $# -lt 1 ]; then
  sed -n 's/^# Usage: //p' "$0" >&2
  exit 2
fi
bundle=${1%/}
shift
name=$(basename "$bundle" .vst3)
module=$bundle/Contents/MacOS/$name
if [ $# -eq 0 ]; then
  objects=$(dirname "$bundle")/src/vst3/CMakeFiles/quorvel_module_objects.dir/processor
  set -- "$objects/plugin_process.cpp.o" "$objects/plugin_params.cpp.o"
fi
# LLVM's objdump (on a Mac, Xcode's objdump is one).
objdump=${LLVM_OBJDUMP:-$(command -v llvm-objdump-14 || command -v llvm-objdump)}
if [ -z "$objdump" ]; then
  echo "FAIL: no llvm-objdump (set LLVM_OBJDUMP)"
  exit 1
fi
expected_exports="_GetPluginFactory _TCharToD _bundleEntry _bundleExit"
expected_dylibs=/usr/lib/libSystem.B.dylib
expected_minimum=10.13
canary='___stack_chk_(guard|fail)'

status=0
pass() { echo "ok: $*"; }
fail() {
  echo "FAIL: $*"
  status=1
}
# A sorted, space-separated line, for exact comparisons.
line() { sort | tr '\n' ' ' | sed 's/ $//'; }

if [ ! -f "$module" ]; then
  echo "FAIL: no module at $module"
  exit 1
fi

kind=$(file -b "$module")
# Linux's file(1) words it so; macOS's says "Mach-O 64-bit bundle x86_64".
case "$kind" in
  "Mach-O 64-bit x86_64 bundle"* | "Mach-O 64-bit bundle x86_64"*) pass "$kind" ;;
  *) fail "the module is a \"$kind\", not a Mach-O 64-bit x86_64 bundle" ;;
esac

exports=$("$objdump" --macho --exports-trie "$module" | awk '/^0x/ {print $2}' | line)
if [ "$exports" = "$expected_exports" ]; then
  pass "exports $exports"
else
  fail "exports \"$exports\", not \"$expected_exports\""
fi

dylibs=$("$objdump" --macho --dylibs-used "$module" | tail -n +2 | awk '{print $1}' | line)
if [ "$dylibs" = "$expected_dylibs" ]; then
  pass "needs $dylibs only"
else
  fail "needs \"$dylibs\", not \"$expected_dylibs\" only"
fi

# LC_VERSION_MIN_MACOSX (version) for old minimums, LC_BUILD_VERSION (minos) for new ones.
headers=$("$objdump" --macho --private-headers "$module")
minimum=$(awk '$2 == "LC_VERSION_MIN_MACOSX" {v = 1} v && $1 == "version" {print $2; exit}
  $2 == "LC_BUILD_VERSION" {b = 1} b && $1 == "minos" {print $2; exit}' <<<"$headers")
if [ "$minimum" = "$expected_minimum" ]; then
  pass "loads from macOS $minimum on"
else
  fail "minimum macOS is \"$minimum\", not $expected_minimum"
fi

# The check of the audio path means something only if the names it looks for
# are the ones the rest of the module uses.
if "$objdump" --syms "$module" | grep -Eq "$canary"; then
  pass "the module uses stack canaries"
else
  fail "the module has no stack canaries (no $canary)"
fi
for object in "$@"; do
  if [ ! -f "$object" ]; then
    fail "no object $object"
  elif "$objdump" --syms "$object" | grep -Eq "$canary"; then
    fail "$(basename "$object") has stack canaries: $("$objdump" --syms "$object" | grep -Eo "$canary" | sort -u | line)"
  else
    pass "$(basename "$object") has no stack canaries"
  fi
done

for file in Info.plist PkgInfo; do
  if [ -f "$bundle/Contents/$file" ]; then
    pass "Contents/$file beside Contents/MacOS"
  else
    fail "no Contents/$file"
  fi
done
if [ -f "$bundle/Contents/Info.plist" ] &&
  ! grep -A1 '<key>CFBundleExecutable</key>' "$bundle/Contents/Info.plist" | grep -q "<string>$name</string>"; then
  fail "Info.plist does not name $name as CFBundleExecutable"
fi

[ $status -eq 0 ] && echo "$module: all checks passed"
exit $status
