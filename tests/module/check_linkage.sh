#!/usr/bin/env bash
# The built module (ELF on Linux, Mach-O on macOS) must export exactly the names
# given and nothing else, and need no shared library but the C library and libm.
set -euo pipefail
module=$1
shift
expected_exports=$(printf '%s\n' "$@" | sort)
if [ "$(uname)" = Darwin ]; then
  # Mach-O: C names carry a leading underscore; the C library is libSystem.
  exports=$(nm -gUj "$module" | sed 's/^_//' | sort)
  needed=$(otool -L "$module" | tail -n +2 | awk '{print $1}' | sort)
else
  exports=$(nm -D --defined-only "$module" | awk '{print $3}' | sort)
  needed=$(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
fi
status=0
if [ "$exports" != "$expected_exports" ]; then
  echo "exported symbols differ:"; diff <(echo "$expected_exports") <(echo "$exports") || true
  status=1
fi
for lib in $needed; do
  case "$lib" in
    libc.so.6|libm.so.6|/usr/lib/libSystem.B.dylib) ;;
    *) echo "needs $lib"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "exports: $(echo $exports); needs: $(echo $needed)"
exit $status
