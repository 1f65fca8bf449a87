#!/usr/bin/env bash
# Ardour's VST 3 scanner on the built bundle: the scan succeeds and its cache
# records the processor as hosts list it. The scanner's exit status says
# nothing (0 even when the module fails to load), so its output and cache
# are checked.
#   $1, $2: as ardour_env.sh takes them; $3: the version the build gave the module.
version=${3:?usage: scan.sh BUNDLE WORK_DIR VERSION}
source "$(dirname "$0")/ardour_env.sh"
fail() { echo "FAILED: $*"; cat "$scan_log"; exit 1; }

grep -q '^\[Info\]: Found Plugin: Zelkor 1st-order multimode filter example$' "$scan_log" ||
  fail "the scanner did not report the plug-in"
[ -f "$cache" ] || fail "no scanner cache at $cache"
info=$(grep '<VST3Info ' "$cache") || fail "the cache lists no class"
[ "$(grep -c '<VST3Info ' "$cache")" -eq 1 ] || fail "the cache lists more than the processor class"
for field in 'uid="5A1C0E7B3F9D4B268E41C7A30D6B92F5"' 'name="Zelkor 1st-order multimode filter example"' \
  'vendor="Halvane"' 'category="Fx|Filter"' "version=\"$version\"" 'n_inputs="1"' 'n_outputs="1"' \
  'n_aux_inputs="0"' 'n_aux_outputs="0"' 'n_midi_inputs="0"' 'n_midi_outputs="0"'; do
  case "$info" in *"$field"*) ;; *) fail "the cache lacks $field: $info" ;; esac
done
echo "scanner cache: $info"
