#!/usr/bin/env bash
# A headless Ardour session on the dummy backend: the plug-in on a mono track
# with its parameters set before playback, bounced through it; the saved
# session's processor state; and the saved session re-rendered by
# ardour7-export. Each result is checked against quorvel-host on the same
# input with the same settings.
#   $3: quorvel-host; $4: the checker (ardour_check).
source "$(dirname "$0")/session_env.sh"

# The input: a logarithmic sweep over the audible range, 32-bit float.
sox -n -r $rate -c 1 -b 32 -e floating-point "$work/in.wav" synth 1 sine 20-20000 gain -3
# The settings, in plain units: a lowpass at 632 Hz.
cutoff=632 input_coefficient=0 lowpass_coefficient=1
quiet "$host" render "$installed" "$work/in.wav" "$work/host.wav" --set Cutoff=$cutoff \
  --set "Input coefficient=$input_coefficient" --set "Lowpass coefficient=$lowpass_coefficient" \
  --save-state "$work/host.state"

export QUORVEL_SESSION_DIR=$work/session QUORVEL_SAMPLES=$samples QUORVEL_UID=$uid \
  QUORVEL_CUTOFF=$cutoff QUORVEL_INPUT_COEFFICIENT=$input_coefficient QUORVEL_LOWPASS_COEFFICIENT=$lowpass_coefficient
quiet ardour7-new_session -m 1 -s $rate "$QUORVEL_SESSION_DIR" s
quiet ardour7-lua "$here/prepare.lua"
region_file=$(sed -n 's/^REGION_FILE //p' "$work/last.log")
# This Lua cannot set the session range that ardour7-export renders; the
# session file takes it as a location (times in 1/282240000 s).
sed -i "s|<Locations/>|<Locations><Location id=\"1\" name=\"session\" start=\"a0\" end=\"a$((samples * 282240000 / rate))\" flags=\"IsSessionRange\" locked=\"0\" timestamp=\"0\" cue=\"0\"/></Locations>|" \
  "$QUORVEL_SESSION_DIR/s.ardour"
cp "$work/in.wav" "$region_file"

quiet ardour7-lua "$here/render.lua"
grep -q '^INSERTED Zelkor 1st-order multimode filter example$' "$work/last.log" || { echo "FAILED: not inserted"; exit 1; }
bounced=$(sed -n 's/^BOUNCED //p' "$work/last.log")

echo "1. Ardour's bounce through the plug-in against quorvel-host with the same settings:"
"$check" differ "$work/in.wav" "$bounced" >/dev/null || { echo "FAILED: the bounce is the unprocessed input"; exit 1; }
"$check" same "$bounced" "$work/host.wav"

echo "2. The processor state in the saved session against quorvel-host's --save-state:"
"$check" state "$QUORVEL_SESSION_DIR/s.ardour" $uid "$work/host.state"

echo "3. ardour7-export of the saved session:"
# Debian's ardour7-export dies now and then in its own threads (heap
# corruption at the start of the export, about one run in ten, just as often
# with the plug-in taken out of the session, and never under valgrind, which
# finds no error): a run killed by a signal is made again, up to three times.
# A plain failure counts at once.
export_session() {
  local attempt status
  for attempt in 1 2 3; do
    status=0
    ardour7-export -b float -o "$work/export.wav" "$QUORVEL_SESSION_DIR" s >"$work/last.log" 2>&1 || status=$?
    [ $status -gt 128 ] || break
    echo "   (ardour7-export died with signal $((status - 128)) on attempt $attempt)"
  done
  [ $status -eq 0 ] || { cat "$work/last.log"; echo "FAILED: ardour7-export"; exit 1; }
}
export_session
"$check" differ "$work/in.wav" "$work/export.wav" >/dev/null || { echo "FAILED: the plug-in was not restored"; exit 1; }
# Reloading, Ardour calls setState after setActive, so the restored values
# reach the effect in a later block and glide in from the defaults instead of
# starting in force. The engine runs while the export is set up, so the
# glide is over by its first sample, but it leaves its mark: the lowpass
# coefficient's smoother, rising from 0 towards 1 in binary32 without a
# sticky end, stalls about 7.1e-6 short of 1 (-0.00006 dB), where
# ((y - x) * c) + x rounds back to y. The export is then the first render
# scaled by that coefficient, which the effect's own functions reproduce bit for bit.
if "$check" same "$work/export.wav" "$work/host.wav" >/dev/null; then
  echo "   the same as the first render"
else
  echo "   differs from the first render: $("$check" same "$work/export.wav" "$work/host.wav" || true)"
  echo "   against the effect gliding in from the defaults before the export:"
  "$check" reload-model "$work/export.wav" "$work/in.wav" "$work/host.state" $rate
fi
