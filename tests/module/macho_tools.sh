# Sourced first by the Mach-O checks: unset variables are errors and a pipe
# fails with any of its commands, in the C locale; usage prints the script's
# "# Usage:" line and exits 2; objdump and lipo are LLVM's (on a Mac, Xcode's
# objdump is one, and its lipo takes the same -archs), or LLVM_OBJDUMP and
# LIPO where set.
set -uo pipefail
export LC_ALL=C
here=$(dirname "$0")
usage() {
  sed -n 's/^# Usage: //p' "$0" >&2
  exit 2
}
objdump=${LLVM_OBJDUMP:-$(command -v llvm-objdump-14 || command -v llvm-objdump)}
lipo=${LIPO:-$(command -v llvm-lipo-14 || command -v llvm-lipo || command -v lipo)}
