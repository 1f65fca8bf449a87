#!/usr/bin/env bash
# The main job: installs what is missing, builds the bundle, its factory
# presets and quorvel-host (the release preset, build/release), installs the
# bundle where Linux hosts look for user plug-ins (~/.vst3, or the prefix given
# as $1) with the presets in presets/VENDOR/PLUGIN there, and renders the demo
# with quorvel-host into build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build tool
cmake --workflow --preset release
cmake --install build/release ${1:+--prefix "$1"}

# The demo: a generated test signal (a logarithmic sweep) through the built
# bundle as a lowpass at 632 Hz, with the levels in and out, and the measured
# response of the lowpass and the highpass at 1 kHz.
demo=build/demo
host=build/release/tools/cli/quorvel-host
mkdir -p "$demo"
sox -n -r 48000 -c 1 -b 32 -e floating-point "$demo/sweep.wav" synth 4 sine 20-20000 gain -6
"$host" render "$demo/sweep.wav" "$demo/sweep-lowpass-632.wav" \
  --set Cutoff=632 --set "Input coefficient=0" --set "Lowpass coefficient=1"
"$host" response --svg "$demo/response.svg" --csv "$demo/response.csv"
echo "Demo in $demo: sweep.wav, sweep-lowpass-632.wav, response.svg, response.csv"
