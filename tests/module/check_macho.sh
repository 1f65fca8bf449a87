#!/usr/bin/env bash
# The macOS bundle as a Mac would find it, read with LLVM's Mach-O tools, so
# that it runs where no Mac is: the module is a universal file of exactly an
# x86_64 and an arm64 slice, each an MH_BUNDLE that exports exactly the entry
# points and the text parser, needs no library but libSystem, and loads from
# its slice's oldest macOS on (10.13; 11.0, the first with arm64); the audio
# path's objects have no stack canaries in either slice while the rest of the
# module has them; the arm64 slice carries a valid ad-hoc signature (every
# page hash checked by check_codesign.py, which must also catch a byte flipped
# in a copy); Info.plist and PkgInfo lie beside the module, and Info.plist
# names it as the executable.
# The audio path's objects default to where CMake puts them beside the bundle.
# Usage: check_macho.sh BUNDLE [AUDIO_PATH_OBJECT...]
source "$(dirname "$0")/macho_tools.sh"
[ $# -ge 1 ] || usage
bundle=${1%/}
shift
name=$(basename "$bundle" .vst3)
module=$bundle/Contents/MacOS/$name
if [ $# -eq 0 ]; then
  objects=$(dirname "$bundle")/src/vst3/CMakeFiles/quorvel_module_objects.dir/processor
  set -- "$objects/plugin_process.cpp.o" "$objects/plugin_params.cpp.o"
fi
if [ -z "$objdump" ] || [ -z "$lipo" ]; then
  echo "FAIL: no llvm-objdump or no lipo (set LLVM_OBJDUMP, LIPO)"
  exit 1
fi
# The slices, and each one's oldest macOS (a function, as macOS's own bash
# has no associative arrays).
expected_archs="arm64 x86_64"
expected_minimum() {
  case $1 in
    x86_64) echo 10.13 ;;
    arm64) echo 11.0 ;;
  esac
}
expected_exports="_GetPluginFactory _TCharToD _bundleEntry _bundleExit"
expected_dylibs=/usr/lib/libSystem.B.dylib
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

archs=$("$lipo" -archs "$module" | tr ' ' '\n' | grep . | line)
if [ "$archs" = "$expected_archs" ]; then
  pass "slices $archs"
else
  fail "slices \"$archs\", not \"$expected_archs\""
fi

# Linux's file(1) words a slice "Mach-O 64-bit x86_64 bundle"; macOS's says
# "Mach-O 64-bit bundle x86_64".
kind=$(file -b "$module")
case "$kind" in
  "Mach-O universal binary with 2 architectures"*) pass "a Mach-O universal binary with 2 architectures" ;;
  *) fail "the module is a \"$kind\", not a Mach-O universal binary with 2 architectures" ;;
esac

for arch in x86_64 arm64; do
  if ! grep -Eq "Mach-O 64-bit ($arch bundle|bundle $arch)" <<<"$kind"; then
    fail "$arch: file(1) sees no Mach-O 64-bit $arch bundle in \"$kind\""
  fi
  headers=$("$objdump" --macho --arch="$arch" --private-headers "$module")
  filetype=$(awk '$1 == "magic" {getline; print $5; exit}' <<<"$headers")
  if [ "$filetype" = BUNDLE ]; then
    pass "$arch: MH_BUNDLE"
  else
    fail "$arch: file type \"$filetype\", not BUNDLE"
  fi

  exports=$("$objdump" --macho --arch="$arch" --exports-trie "$module" | awk '/^0x/ {print $2}' | line)
  if [ "$exports" = "$expected_exports" ]; then
    pass "$arch: exports $exports"
  else
    fail "$arch: exports \"$exports\", not \"$expected_exports\""
  fi

  dylibs=$("$objdump" --macho --arch="$arch" --dylibs-used "$module" | tail -n +2 | awk '{print $1}' | line)
  if [ "$dylibs" = "$expected_dylibs" ]; then
    pass "$arch: needs $dylibs only"
  else
    fail "$arch: needs \"$dylibs\", not \"$expected_dylibs\" only"
  fi

  # LC_VERSION_MIN_MACOSX (version) for old minimums, LC_BUILD_VERSION (minos) for new ones.
  minimum=$(awk '$2 == "LC_VERSION_MIN_MACOSX" {v = 1} v && $1 == "version" {print $2; exit}
    $2 == "LC_BUILD_VERSION" {b = 1} b && $1 == "minos" {print $2; exit}' <<<"$headers")
  if [ "$minimum" = "$(expected_minimum "$arch")" ]; then
    pass "$arch: loads from macOS $minimum on"
  else
    fail "$arch: minimum macOS is \"$minimum\", not $(expected_minimum "$arch")"
  fi

  # The check of the audio path means something only if the names it looks for
  # are the ones the rest of the module uses.
  if "$objdump" --macho --arch="$arch" --syms "$module" | grep -Eq "$canary"; then
    pass "$arch: the module uses stack canaries"
  else
    fail "$arch: the module has no stack canaries (no $canary)"
  fi
  for object in "$@"; do
    if [ ! -f "$object" ]; then
      fail "no object $object"
      continue
    fi
    if ! symbols=$("$objdump" --macho --arch="$arch" --syms "$object" 2>&1); then
      fail "$arch: $(basename "$object") has no $arch slice: $symbols"
    elif grep -Eq "$canary" <<<"$symbols"; then
      fail "$arch: $(basename "$object") has stack canaries: $(grep -Eo "$canary" <<<"$symbols" | sort -u | line)"
    else
      pass "$arch: $(basename "$object") has no stack canaries"
    fi
  done
done

# ld64 signs arm64 output ad hoc (macOS runs no unsigned arm64 code), and
# strip must sign again what it changes.
"$here/check_codesign.py" --arch arm64 "$module" || status=1
# The reader itself must catch a fault: one byte of the code flipped in a copy.
scratch=$(mktemp -d)
if page=$("$here/check_codesign.py" --arch arm64 --plant "$scratch/$name" "$module"); then
  if planted=$("$here/check_codesign.py" --arch arm64 "$scratch/$name"); then
    fail "check_codesign.py passed a copy with a byte of page $page flipped"
  elif grep -q "^FAIL: page $page:" <<<"$planted"; then
    pass "check_codesign.py catches a byte flipped in page $page of a copy"
  else
    fail "check_codesign.py failed a copy with page $page changed, but not on that page: $planted"
  fi
else
  fail "no copy with a planted fault: $page"
fi
rm -rf "$scratch"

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
