#!/usr/bin/env bash
# The main job: installs what is missing, builds the bundle, installs it where
# Linux hosts look for user plug-ins (~/.vst3, or the prefix given as $1) with
# the factory presets in presets/VENDOR/PLUGIN there, and renders the demo
# with quorvel-host into build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
# The bundle (with its moduleinfo.json), the factory presets and, for the demo,
# quorvel-host.
cmake --build --preset default --target quorvel quorvel_presets quorvel-host
if [ $# -gt 0 ]; then
  cmake --install build --prefix "$1"
else
  cmake --install build
fi

# The demo: a generated test signal (a logarithmic sweep) through the built
# bundle as a lowpass at 632 Hz, with the levels in and out, and the measured
# response of the lowpass and the highpass at 1 kHz.
demo=build/demo
host=build/tools/cli/quorvel-host
mkdir -p "$demo"
sox -n -r 48000 -c 1 -b 32 -e floating-point "$demo/sweep.wav" synth 4 sine 20-20000 gain -6
"$host" render "$demo/sweep.wav" "$demo/sweep-lowpass-632.wav" \
  --set Cutoff=632 --set "Input coefficient=0" --set "Lowpass coefficient=1"
"$host" response --svg "$demo/response.svg" --csv "$demo/response.csv"
echo "Demo in $demo: sweep.wav, sweep-lowpass-632.wav, response.svg, response.csv"
