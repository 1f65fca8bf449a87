# Sourced by the Ardour checks: skips where Ardour 7 is missing, gives the run
# a private home (Ardour's config, scanner cache and plug-in folder), and puts
# a copy of the bundle into that home's ~/.vst3, where Ardour and its export
# tool both look, scanned there by Ardour's own scanner.
#   $1: the built bundle; $2: a scratch folder for this check.
set -euo pipefail
bundle=$1
work=$2
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
if [ ! -x "$scanner" ] || ! command -v ardour7-lua >/dev/null; then
  echo "SKIPPED: Ardour 7 is not installed (Debian: apt-get install ardour); scripts/install-deps.sh installs it"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/home/.vst3"
export HOME=$work/home XDG_CACHE_HOME=$work/home/.cache XDG_CONFIG_HOME=$work/home/.config
unset VST3_PATH
installed=$HOME/.vst3/$(basename "$bundle")
cp -a "$bundle" "$installed"
module=$installed/Contents/x86_64-linux/$(basename "$bundle" .vst3).so

# The cache counts only if the module is strictly older than it, at 1-second
# resolution: scan in a later second than the module's.
while [ "$(date +%s)" -le "$(stat -c %Y "$module")" ]; do sleep 0.2; done
scan_log=$work/scan.log
LD_LIBRARY_PATH=$ardour_lib "$scanner" -f -v "$installed" >"$scan_log" 2>&1 || true
# Named by the SHA-1 of the module path exactly as given to the scanner.
cache=$XDG_CACHE_HOME/ardour7/vst/$(printf %s "$module" | sha1sum | cut -d' ' -f1).v3i
