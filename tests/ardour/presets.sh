#!/usr/bin/env bash
# The factory presets in Ardour: installed by the build's install rule into
# the user preset folder of a private home, Ardour lists them for the plug-in,
# and a bounce through the plug-in with each loaded is quorvel-host's
# `render --preset` of that file, bit for bit. A preset quorvel-host saved
# loads and renders there the same way, and one Ardour saved renders the same
# in quorvel-host.
#   $3: quorvel-host; $4: the checker (ardour_check); $5: the build tree;
#   $6: cmake; $7: the build's preset folder (QUORVEL_INSTALL_PRESET_DIR).
source "$(dirname "$0")/session_env.sh"
build=$5
cmake=$6
preset_dir=$7
fail() { echo "FAILED: $*"; exit 1; }

# The install rule, into a prefix of its own; its preset folder is the user
# one that Ardour reads (~/.vst3/presets).
quiet "$cmake" --install "$build" --component factory_presets --prefix "$work/install"
mkdir -p "$HOME/.vst3/presets"
cp -a "$work/install/$preset_dir/." "$HOME/.vst3/presets/"
folders=$(find "$HOME/.vst3/presets" -mindepth 2 -maxdepth 2 -type d)
[ "$(printf '%s\n' "$folders" | wc -l)" -eq 1 ] || fail "not one VENDOR/PLUGIN folder: $folders"
folder=$folders
echo "installed in ${folder#"$HOME/"}:"
factory=$(cd "$folder" && ls -1 ./*.vstpreset | sed 's|^\./||; s|\.vstpreset$||')
[ -n "$factory" ] || fail "no factory preset installed"

# A preset of quorvel-host's, beside them.
ours="Saved by quorvel-host"
quiet "$host" preset save "$installed" "$folder/$ours.vstpreset" --set Cutoff=3000 \
  --set "Input coefficient=0.25" --set "Lowpass coefficient=-0.75"
theirs="Saved by Ardour"

sox -n -r $rate -c 1 -b 32 -e floating-point "$work/in.wav" synth 1 sine 20-20000 gain -3
export QUORVEL_SESSION_DIR=$work/session QUORVEL_SAMPLES=$samples QUORVEL_UID=$uid
quiet ardour7-new_session -m 1 -s $rate "$QUORVEL_SESSION_DIR" s
quiet ardour7-lua "$here/prepare.lua"
region_file=$(sed -n 's/^REGION_FILE //p' "$work/last.log")
cp "$work/in.wav" "$region_file"

labels=$(printf '%s\n' "$factory" "$ours" | paste -sd'|')
QUORVEL_PRESETS=$labels QUORVEL_ARDOUR_PRESET=$theirs QUORVEL_ARDOUR_VALUES="250|0.5|0.5" \
  quiet ardour7-lua "$here/presets.lua"
log=$work/presets.log
cp "$work/last.log" "$log"

echo "1. Ardour lists every preset in the folder for the plug-in:"
listed=$(sed -n 's/^LISTED //p' "$log" | sort)
expected=$(printf '%s\n' "$factory" "$ours" | sort)
[ "$listed" = "$expected" ] || fail "Ardour lists
$listed
where the folder has
$expected"
sed 's/^/   /' <<<"$listed"

echo "2. Each loaded in Ardour and bounced, against quorvel-host render --preset of its file:"
compare() {
  local label=$1 bounced
  bounced=$(awk -F'|' -v line="BOUNCED $label" '$1 == line { print $2 }' "$log")
  [ -n "$bounced" ] || fail "Ardour did not bounce $label"
  quiet "$host" render "$installed" "$work/in.wav" "$work/host.wav" --preset "$folder/$label.vstpreset"
  "$check" differ "$work/in.wav" "$bounced" >/dev/null || fail "$label: the bounce is the unprocessed input"
  printf '   %-28s ' "$label:"
  "$check" same "$bounced" "$work/host.wav" || fail "$label: Ardour's bounce differs from quorvel-host's render"
}
while IFS= read -r label; do compare "$label"; done <<<"$factory"

echo "3. The preset quorvel-host saved, loaded and bounced in Ardour:"
compare "$ours"

echo "4. The preset Ardour saved (its Comp chunk, no Info), rendered by quorvel-host:"
grep -qx "SAVED $theirs" "$log" || fail "Ardour did not save $theirs"
[ -f "$folder/$theirs.vstpreset" ] || fail "Ardour saved $theirs elsewhere than $folder"
quiet "$host" preset show "$installed" "$folder/$theirs.vstpreset"
sed 's/^/   /' "$work/last.log"
compare "$theirs"
