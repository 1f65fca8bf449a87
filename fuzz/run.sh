#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset's build for the given number of
# seconds each (default 60), as many at once as there are cores, starting
# from the committed seed corpus; prints each target's executions and
# coverage, and fails when a target finds a fault. What a run adds to a corpus stays in build/fuzz/corpus; a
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

# One target's run, its line into $build/logs/TARGET.line; fails when it finds a fault.
run_target() {
  local target=$1 corpus="$build/corpus/$1" log="$build/logs/$1.log" status=0 runs figures
  mkdir -p "$corpus"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ $status -ne 0 ]; then
    {
      grep -a -E 'expected|ERROR|SUMMARY|runtime error' "$log" | head -n 20 || true
      echo "fuzz $target: FAILED after ${runs:-?} runs; input in $build/findings, log in $log"
    } >"$build/logs/$target.line"
    return 1
  fi
  # libFuzzer's last status line: edges covered (cov), features (ft) and the
  # corpus it ended with (seeds and finds, reduced).
  figures=$(grep -a -E '^#[0-9]+' "$log" | tail -n 1 |
    sed -n 's/.*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, ft \2, corpus \3/p')
  echo "fuzz $target: ${runs} runs in ${seconds} s, ${figures:-no figures}, no fault" >"$build/logs/$target.line"
}

# The targets side by side, one per core (FUZZ_JOBS to choose), each for the
# whole time given; their lines in the order named.
jobs_at_once=${FUZZ_JOBS:-$(nproc)}
declare -A pid_of
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs_at_once" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" &
  pid_of[$target]=$!
  running=$((running + 1))
done
failed=0
for target in "${targets[@]}"; do
  wait "${pid_of[$target]}" || failed=$((failed + 1))
  cat "$build/logs/$target.line"
done
if [ $failed -ne 0 ]; then
  echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
  exit 1
fi
echo "fuzz: ${#targets[@]} passed, 0 failed"
