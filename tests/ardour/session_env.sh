# Sourced by the checks that run headless sessions: the private home of
# ardour_env.sh with the plug-in scanned, the session's rate and length, the
# plug-in's class ID as Ardour stores it, and quiet, which runs a command with
# its output kept for a failure.
#   $3: quorvel-host; $4: the checker (ardour_check).
source "$(dirname "${BASH_SOURCE[0]}")/ardour_env.sh"
host=$3
check=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rate=48000
samples=48000
uid=5A1C0E7B3F9D4B268E41C7A30D6B92F5
grep -q '^\[Info\]: Found Plugin:' "$scan_log" || { cat "$scan_log"; echo "FAILED: the scan"; exit 1; }
quiet() { "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log"; echo "FAILED: $*"; exit 1; }; }
