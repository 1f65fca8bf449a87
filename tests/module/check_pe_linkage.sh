#!/usr/bin/env bash
# The built Windows DLL must export exactly the names given, record its own file
# name in its export table, and import from system DLLs only (no runtime DLL of
# the compiler's). Usage: check_pe_linkage.sh OBJDUMP DLL NAME...
set -euo pipefail
objdump=$1
dll=$2
shift 2
expected_exports=$(printf '%s\n' "$@" | sort)
headers=$("$objdump" -p "$dll")
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p' <<<"$headers" | sort)
own_name=$(sed -n 's/^Name[ \t]*[0-9a-f]* //p' <<<"$headers")
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | sort -f)
status=0
if [ "$exports" != "$expected_exports" ]; then
  echo "exported symbols differ:"; diff <(echo "$expected_exports") <(echo "$exports") || true
  status=1
fi
if [ "$own_name" != "$(basename "$dll")" ]; then
  echo "export table names the DLL '$own_name', its file is $(basename "$dll")"
  status=1
fi
for lib in $imports; do
  case "${lib,,}" in
    kernel32.dll|msvcrt.dll) ;;
    *) echo "imports $lib"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "exports: $(echo $exports); name: $own_name; imports: $(echo $imports)"
exit $status
