#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks need,
# skipping those already present.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libtsan2 binutils "$@")
# The command-line host (quorvel-host) and the demo.
packages+=(pkg-config libcli11-dev nlohmann-json3-dev libsndfile1-dev libfftw3-dev gnuplot-nox sox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Ardour 7, the real host of the Ardour checks. Where it cannot be installed
# the checks skip themselves and say so; everything else goes on.
if ! dpkg-query -W -f='${Status}' ardour 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends ardour ||
    echo "Ardour could not be installed: the Ardour checks will be skipped"
fi
