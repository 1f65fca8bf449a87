# shellcheck shell=bash
# The legs of scripts/test.sh, which sources this file: each leg announced,
# its output shown and kept, a line whenever it has been quiet for most of a
# minute, its end and time; at exit, passed or not, the table of the legs run
# and, as the last line, the sum of their tests.
#   leg NAME COMMAND [ARG...]   runs one leg (a command or a function of the
#                               script, with set -e); stops the script when it fails
#   at_exit COMMAND [ARG...]    runs COMMAND (its output dropped) before the table
# A leg's tests are those of the ctest runs it makes, read from the JUnit file
# each writes into its build tree (the test presets' outputJUnitFile); a leg
# without ctest counts as one test, and the lines "skipped: REASON" it prints
# are listed with the skipped tests.

legs_dir=$(mktemp -d)
legs_cleanups=()
: >"$legs_dir/results"
: >"$legs_dir/skips"
: >"$legs_dir/ctest"
trap legs_exit EXIT

# Seconds as minutes:seconds.
legs_clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

at_exit() { legs_cleanups+=("$(printf '%q ' "$@")"); }

# The commands from the process $1 down to its oldest descendant, each by its
# program or script name, the last with its arguments.
legs_running() {
  ps -eo pid=,ppid=,etimes=,args= | awk -v root="$1" '
    { pid = $1; parent[pid] = $2; age[pid] = $3; $1 = $2 = $3 = ""; sub(/^ +/, ""); args[pid] = $0 }
    function label(p,   n, w) {
      n = split(args[p], w, " ")
      if (w[1] ~ /(^|\/)(bash|sh|env|python3)$/ && n > 1) return w[2]
      return w[1]
    }
    END {
      p = root; chain = ""
      while (1) {
        oldest = ""
        for (c in parent) if (parent[c] == p && (oldest == "" || age[c] > age[oldest])) oldest = c
        if (oldest == "") break
        if (chain != "") chain = chain " > "
        p = oldest
        step = label(p); sub(/.*\//, "", step)
        chain = chain step
      }
      if (p != root) chain = chain " (" substr(args[p], 1, 100) ")"
      print chain
    }'
}

# While leg $1 runs (process id in file $3), a line whenever its log $2 and
# this watch have been quiet for 50 s, saying what it is running.
legs_watch() {
  local name=$1 log=$2 pidfile=$3 start=$SECONDS now wrote said
  printf -v said '%(%s)T' -1
  # Stopped at the leg's end, its sleep with it.
  trap 'kill $! 2>/dev/null; exit 0' TERM
  while true; do
    sleep 10 &
    wait $!
    printf -v now '%(%s)T' -1
    wrote=$(stat -c %Y "$log" 2>/dev/null || echo 0)
    [ "$wrote" -gt "$said" ] && said=$wrote
    if [ $((now - said)) -ge 50 ]; then
      echo "== leg $name: $(legs_clock $((SECONDS - start))), quiet for $((now - said)) s, running: $(legs_running "$(cat "$pidfile" 2>/dev/null)")"
      said=$now
    fi
  done
}

leg() {
  local name=$1
  shift
  local log=$legs_dir/$name.log marker=$legs_dir/$name.start start=$SECONDS status watcher
  touch "$marker"
  echo "== leg $name: $* =="
  legs_watch "$name" "$log" "$legs_dir/$name.pid" &
  watcher=$!
  set +e
  (
    set -e
    echo "$BASHPID" >"$legs_dir/$name.pid"
    "$@"
  ) 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  local seconds=$((SECONDS - start))
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null || true
  legs_count "$name" "$status" "$seconds" "$log" "$marker"
  if [ "$status" -eq 0 ]; then
    echo "== leg $name passed in $(legs_clock "$seconds") =="
  else
    echo "== leg $name FAILED (exit status $status) after $(legs_clock "$seconds") =="
    exit "$status"
  fi
}

# Records leg $1's result: exit status $2, seconds $3, log $4, start marker $5.
legs_count() {
  local name=$1 status=$2 seconds=$3 log=$4 marker=$5 tests failed skipped junit=()
  mapfile -t junit < <(find build -maxdepth 2 -name junit.xml -newer "$marker" 2>/dev/null)
  if [ ${#junit[@]} -gt 0 ]; then
    {
      read -r tests failed skipped
      while IFS=$'\t' read -r test why; do
        printf '%s\t%s\t%s\n' "$name" "$test" "$why" >>"$legs_dir/skips"
      done
    } < <(python3 scripts/junit_counts.py "${junit[@]}")
    # A failure outside the tests (the build, a check after them) fails one more.
    [ "$status" -eq 0 ] || [ "$failed" -gt 0 ] || failed=$((failed + 1)) tests=$((tests + 1))
    grep -a -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | sed "s/^/$name: /" >>"$legs_dir/ctest" || true
  else
    tests=1 skipped=0 failed=0
    [ "$status" -eq 0 ] || failed=1
    grep -a -E '^skipped: ' "$log" | sed "s/^skipped: /$name\t(within the leg)\t/" >>"$legs_dir/skips" || true
  fi
  local verdict=passed
  [ "$status" -eq 0 ] || verdict=FAILED
  printf '%s %s %s %s %s %s %s\n' "$name" "$verdict" "$tests" $((tests - failed - skipped)) "$failed" "$skipped" \
    "$seconds" >>"$legs_dir/results"
}

legs_exit() {
  local status=$? cleanup name verdict tests passed failed skipped seconds test why
  local all_passed=0 all_failed=0 all_skipped=0 all_seconds=0
  for cleanup in ${legs_cleanups[@]+"${legs_cleanups[@]}"}; do
    eval "$cleanup" >/dev/null 2>&1 || true
  done
  echo
  echo "== legs =="
  printf '%-12s %-7s %6s %7s %7s %8s %8s\n' leg result tests passed failed skipped time
  while read -r name verdict tests passed failed skipped seconds; do
    printf '%-12s %-7s %6s %7s %7s %8s %8s\n' "$name" "$verdict" "$tests" "$passed" "$failed" "$skipped" \
      "$(legs_clock "$seconds")"
    all_passed=$((all_passed + passed)) all_failed=$((all_failed + failed))
    all_skipped=$((all_skipped + skipped)) all_seconds=$((all_seconds + seconds))
  done <"$legs_dir/results"
  if [ "$status" -ne 0 ] && [ "$all_failed" -eq 0 ]; then
    echo "stopped outside the legs (exit status $status)"
    all_failed=1
  fi
  printf '%-12s %-7s %6s %7s %7s %8s %8s\n' all "" $((all_passed + all_failed + all_skipped)) "$all_passed" \
    "$all_failed" "$all_skipped" "$(legs_clock "$all_seconds")"
  if [ -s "$legs_dir/skips" ]; then
    echo "skipped:"
    while IFS=$'\t' read -r name test why; do
      echo "  $name: $test: $why"
    done <"$legs_dir/skips"
  fi
  [ ! -s "$legs_dir/ctest" ] || cat "$legs_dir/ctest"
  rm -rf "$legs_dir"
  echo "$all_passed passed, $all_failed failed, $all_skipped skipped"
  exit "$status"
}
