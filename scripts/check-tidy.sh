#!/usr/bin/env bash
# Fails on any finding of clang-tidy 14 (the checks of .clang-tidy, every one
# an error) in the sources of the module, the host library, the contract and
# the tools, as the default build's compile_commands.json compiles them, and in
# the headers they include from the tree. The tests are left to the compilers'
# warnings: checking them too (GoogleTest's macros in every line) would more
# than double a leg that on two cores already takes minutes. Runs TIDY_JOBS
# (one per core) at once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
run=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$run" ] || [ -z "$tidy" ]; then
  echo "check-tidy.sh: clang-tidy 14 is missing (scripts/install-deps.sh tests installs it)" >&2
  exit 2
fi
if [ ! -f build/compile_commands.json ]; then
  echo "check-tidy.sh: no build/compile_commands.json; cmake --workflow --preset default makes it" >&2
  exit 2
fi
checked="^$root/(src|host|contract|tools)/"
own="^$root/(src|host|contract|tools|tests|bench|fuzz)/"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
status=0
"$run" -clang-tidy-binary "$tidy" -p build -j "${TIDY_JOBS:-$(nproc)}" -quiet -header-filter "$own" "$checked" >"$log" 2>&1 ||
  status=$?
# The findings without the colours and the command lines of the runs.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E "^$tidy |^[0-9]+ warnings? generated\.$" || true
files=$(grep -c -E "^$tidy " "$log" || true)
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -c -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' || true)
if [ "$status" -ne 0 ] || [ "$findings" -gt 0 ]; then
  echo "tidy: $findings findings in $files files (above), $((SECONDS - start)) s"
  exit 1
fi
echo "tidy: $files files, no findings, $((SECONDS - start)) s"
