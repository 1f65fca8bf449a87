#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset's build for the given number of
# seconds each (default 60), starting from the committed seed corpus, prints
# each target's executions and coverage, and fails on the first target that
# finds a fault. What a run adds to a corpus stays in build/fuzz/corpus; a
# failing input is left in build/fuzz/findings.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state process text order preset)
build=build/fuzz
# A stream whose tell lies by 2^62 bytes makes the module's allocation fail,
# as it must: the allocator answers null instead of stopping the run.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
mkdir -p "$build/findings" "$build/logs"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/logs/$target.log"
  status=0
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ $status -ne 0 ]; then
    grep -a -E 'expected|ERROR|SUMMARY|runtime error' "$log" | head -n 20 || true
    echo "fuzz $target: FAILED after ${runs:-?} runs; input in $build/findings, log in $log"
    exit 1
  fi
  # libFuzzer's last status line: edges covered (cov), features (ft) and the
  # corpus it ended with (seeds and finds, reduced).
  figures=$(grep -a -E '^#[0-9]+' "$log" | tail -n 1 |
    sed -n 's/.*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, ft \2, corpus \3/p')
  echo "fuzz $target: ${runs} runs in ${seconds} s, ${figures:-no figures}, no fault"
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
