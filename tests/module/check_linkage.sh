#!/usr/bin/env bash
# The built module (ELF on Linux, Mach-O on macOS, each slice of a universal
# file) must export exactly the names given and nothing else, and need no
# shared library but the C library's own (libc, libm, libdl, and on AArch64 the
# loader; libSystem on macOS). An ELF module must also be fully RELRO (bound at
# load, BIND_NOW), keep a stack that cannot execute, and need no C library
# symbol version newer than the one given, so that it loads in hosts on older
# distributions.
# Usage: check_linkage.sh MODULE NEWEST_GLIBC EXPORT...
# NM, READELF and OBJDUMP name the tools for the module's architecture (those
# on PATH by default).
set -euo pipefail
nm=${NM:-nm}
readelf=${READELF:-readelf}
objdump=${OBJDUMP:-objdump}
module=$1
newest_allowed=$2
shift 2
expected_exports=$(printf '%s\n' "$@" | sort)
status=0
# The exports and the libraries of one module (or one slice of a universal one).
check_exports_and_needs() {
  local where=$1 exports=$2 needed=$3 lib
  if [ "$exports" != "$expected_exports" ]; then
    echo "${where}exported symbols differ:"; diff <(echo "$expected_exports") <(echo "$exports") || true
    status=1
  fi
  for lib in $needed; do
    case "$lib" in
      libc.so.6|libm.so.6|libdl.so.2|/usr/lib/libSystem.B.dylib) ;;
      # AArch64's loader holds the stack guard, so the module names it.
      ld-linux-aarch64.so.1) ;;
      *) echo "${where}needs $lib"; status=1 ;;
    esac
  done
}
if [ "$(uname)" = Darwin ]; then
  # Mach-O, each slice of the universal file: C names carry a leading
  # underscore; the C library is libSystem.
  archs=$(lipo -archs "$module")
  for arch in $archs; do
    exports=$(nm -arch "$arch" -gUj "$module" | sed 's/^_//' | sort)
    needed=$(otool -arch "$arch" -L "$module" | tail -n +2 | awk '{print $1}' | sort)
    check_exports_and_needs "$arch: " "$exports" "$needed"
  done
else
  exports=$($nm -D --defined-only "$module" | awk '{print $3}' | sort)
  dynamic=$($readelf -dW "$module")
  needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic" | sort)
  check_exports_and_needs "" "$exports" "$needed"
fi
# Hardening and the C library versions: ELF only (macOS has neither notion).
if [ "$(uname)" != Darwin ]; then
  if ! grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic"; then
    echo "not bound at load (no BIND_NOW): link with -z now"; status=1
  fi
  segments=$($readelf -lW "$module")
  grep -q 'GNU_RELRO' <<<"$segments" || { echo "no GNU_RELRO segment"; status=1; }
  stack=$(awk '$1 == "GNU_STACK" {print $(NF-1)}' <<<"$segments")
  case "$stack" in
    RW) ;;
    "") echo "no GNU_STACK segment: the loader would make the stack executable"; status=1 ;;
    *) echo "GNU_STACK is $stack, not RW"; status=1 ;;
  esac
  # The version needs of the dynamic symbols: GLIBC_2.2.5, GLIBC_2.14, ...
  newest=$($objdump -T "$module" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n1)
  if [ "$(printf '%s\n%s\n' "$newest" "$newest_allowed" | sort -V | tail -n1)" != "$newest_allowed" ]; then
    echo "needs GLIBC_$newest, newer than GLIBC_$newest_allowed:"
    $objdump -T "$module" | grep -E "GLIBC_$newest\b" || true
    status=1
  fi
fi
[ $status -eq 0 ] && echo "${archs:+slices $(echo $archs), each }exports: $(echo $exports); needs: $(echo $needed)${newest:+; newest GLIBC_$newest; BIND_NOW, GNU_STACK $stack}"
exit $status
