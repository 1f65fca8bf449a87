# Sourced by the package checks. The host-style test programs of a build tree
# (below its tests/), which load the bundle QUORVEL_BUNDLE names and the
# factory presets of QUORVEL_PRESETS: run against what a package installed.
host_style_programs=(
  module/module_tests module/module_lifecycle_tests module/module_reference_tests
  factory/factory_tests
  processor/processor_tests processor/processor_concurrency_tests processor/processor_stress_tests
  controller/controller_tests
  host/host_library_tests
  presets/factory_preset_tests)

# Each program through RUNNER... (empty for none), against BUNDLE and PRESETS,
# quiet when it passes; then, that they read the variables at all, two that
# must fail: the lifecycle tests on a bundle that is not there, the preset
# tests on an empty preset folder.
#   run_host_style_programs TESTS_DIR SUFFIX BUNDLE PRESETS MISSING_BUNDLE EMPTY_FOLDER [RUNNER...]
run_host_style_programs() {
  local tests=$1 suffix=$2 bundle=$3 presets=$4 missing=$5 empty=$6
  shift 6
  local program log
  log=$(mktemp)
  for program in "${host_style_programs[@]}" "${extra_host_style_programs[@]}"; do
    if ! QUORVEL_BUNDLE=$bundle QUORVEL_PRESETS=$presets "$@" "$tests/$program$suffix" >"$log" 2>&1; then
      cat "$log"; rm -f "$log"
      echo "FAILED: $program against $bundle"
      return 1
    fi
    echo "passed: $program ($(tr -d '\r' <"$log" | grep -Eo '^\[  PASSED  \] [0-9]+ tests?' | grep -Eo '[0-9]+ tests?'))"
  done
  rm -f "$log"
  if QUORVEL_BUNDLE=$missing "$@" "$tests/module/module_lifecycle_tests$suffix" >/dev/null 2>&1; then
    echo "FAILED: the lifecycle tests passed on $missing: QUORVEL_BUNDLE is not read"; return 1
  fi
  if QUORVEL_BUNDLE=$bundle QUORVEL_PRESETS=$empty "$@" "$tests/presets/factory_preset_tests$suffix" >/dev/null 2>&1; then
    echo "FAILED: the preset tests passed on the empty $empty: QUORVEL_PRESETS is not read"; return 1
  fi
  echo "passed: the programs fail on a missing bundle and on an empty preset folder"
}
