#!/usr/bin/env bash
# Shows that the fuzz targets catch real faults. Each fault below is planted in
# a scratch copy of the committed tree (never in this one), built there with
# the fuzz preset, and its target run from the committed seeds; the fault must
# be found within the given seconds (60 unless given). Prints, per fault, the
# executions and seconds it took.
# Usage: fuzz/planted.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git archive HEAD | tar -x -C "$scratch"

# target @ file @ sed expression @ the fault
faults=(
  "order@src/vst3/processor/plugin_process.cpp@s/static_cast<std::size_t>(count) \* sizeof(float)/static_cast<std::size_t>(count + 1) * sizeof(float)/@the silence fill writes a sample past the block"
  "order@src/vst3/state_blob.cpp@s/const bool fits = .*;/const bool fits = true;/@setState skips its size check"
  "preset@host/preset_file.cpp@s/ || size > bytes.size() - offset//@the preset reader lets a chunk run past the end of the file"
)
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$scratch" && cmake --preset fuzz -DQUORVEL_WERROR=OFF >/dev/null)
status=0
for fault in "${faults[@]}"; do
  IFS='@' read -r target file expression what <<<"$fault"
  git show "HEAD:$file" | sed "$expression" >"$scratch/$file"
  if git show "HEAD:$file" | cmp -s - "$scratch/$file"; then
    echo "planted: $what: the source no longer has the line to change ($file)"
    exit 2
  fi
  (cd "$scratch" && cmake --build --preset fuzz --target "${target}_fuzz" >/dev/null)
  log=$scratch/$target.log
  # libFuzzer adds what it finds to the first corpus folder: a scratch one, so
  # the committed seeds stay as they are.
  finds=$scratch/finds-$target
  mkdir -p "$finds"
  start=$SECONDS
  if "$scratch/build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -artifact_prefix="$scratch/" \
    "$finds" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "planted: $what: NOT found by ${target}_fuzz in $seconds s"
    status=1
  else
    # libFuzzer's last status line before the report counts the executions;
    # there is none when a seed itself shows the fault.
    runs=$(grep -a -E '^#[0-9]+' "$log" | tail -n 1 | sed 's/^#\([0-9]*\).*/\1/' || true)
    when=${runs:+within $runs executions}
    echo "planted: $what: found by ${target}_fuzz ${when:-on a seed}, $((SECONDS - start)) s:" \
      "$(grep -a -m 1 -E 'ERROR:|runtime error|expected' "$log" || echo "exit status only")"
  fi
  git show "HEAD:$file" >"$scratch/$file"
done
exit $status
