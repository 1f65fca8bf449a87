#!/bin/sh
# ctest's runner of Windows programs: Wine in a prefix of the build tree's own,
# in the temporary directory, without display or debug output, and with no
# debugger on a crash, so that a crashing program fails at once.
#   wine-run.sh BUILD_DIR --boot       make the prefix (once) and start its server
#   wine-run.sh BUILD_DIR --stop       stop the server and remove the prefix
#   wine-run.sh BUILD_DIR PROGRAM ARG...
set -eu
build=$1
shift
key=$(printf %s "$build" | cksum | cut -d ' ' -f 1)
WINEPREFIX="${TMPDIR:-/tmp}/quorvel-wine-$(id -u)-$key"
WINEARCH=win64
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d'
export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY

case "${1-}" in
  --boot)
    # A new prefix takes a while, and two runs must not make it at once. (The
    # lock is released before the lasting server starts, which would hold it.)
    (
      flock 9
      if [ ! -f "$WINEPREFIX/.booted" ]; then
        rm -rf "$WINEPREFIX"
        mkdir -p -m 700 "$WINEPREFIX"
        wine wineboot --init </dev/null >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.booted"
      fi
    ) 9>"$WINEPREFIX.lock"
    # One server, with the system's own processes, for the whole run, none of
    # them holding a test's output open; it leaves by itself 30 s after the
    # last program if nothing stops it.
    wineserver -p30 </dev/null >/dev/null 2>&1 || true  # (one may run already)
    wine wineboot </dev/null >/dev/null 2>&1
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
    ;;
  *)
    exec wine "$@"
    ;;
esac
