#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own (cmake/wine-run.sh,
# removed afterwards). A silent install (/S) puts exactly the staged files
# (the install rules' output) into %COMMONPROGRAMFILES%\VST3 and
# %PROGRAMDATA%\VST3 Presets and registers the uninstaller in Add/Remove
# Programs; the installed bundle passes the windows build's host-style test
# programs and quorvel-moduleinfo; the registered silent uninstall leaves the
# folders as they were before. Twice: on a fresh system, where the install
# makes every folder and the uninstall removes them all, and on one where the
# shared folders are there with other plug-ins' files and a user's preset in
# the plug-in's own preset folder, which all stay.
# Usage: check_installer.sh INSTALLER WINDOWS_BUILD STAGE
set -euo pipefail
installer=$(realpath "$1")
build=$(realpath "$2")
stage=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/host_style_programs.sh"
extra_host_style_programs=()

fail() { echo "FAILED: $*"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
wine_run() { "$here/../../cmake/wine-run.sh" "$build/installer-check" "$@"; }
work=$(mktemp -d)
trap 'wine_run --stop; rm -rf "$work"' EXIT
wine_run --boot
drive_c=$(realpath "$(wine_run winepath -u 'C:\' | tr -d '\r')")

bundle_root='C:\Program Files\Common Files\VST3'
preset_root='C:\ProgramData\VST3 Presets'
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\quorvel'
unix() { wine_run winepath -u "$1" | tr -d '\r' | sed 's|/$||'; }
# The folders an install may touch, each whole.
snapshot() {
  (cd "$drive_c" && find "Program Files" "Program Files (x86)" ProgramData -printf '%y %p\n' | LC_ALL=C sort)
}
registered() { wine_run reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

install_and_uninstall() {
  local name=$1 loading_tests=$2
  snapshot >"$work/before"
  wine_run "$installer" /S || fail "$name: the silent install exited with $?"

  # Exactly the staged files, byte for byte, in the system's folders.
  diff -r "$stage/Program Files/Common Files/VST3/quorvel.vst3" "$(unix "$bundle_root")/quorvel.vst3" ||
    fail "$name: the installed bundle differs from the staged one"
  local vendor_plugin
  vendor_plugin=$(cd "$stage/ProgramData/VST3 Presets" && find . -mindepth 2 -maxdepth 2 -type d -printf '%P')
  diff <(cd "$stage/ProgramData/VST3 Presets/$vendor_plugin" && ls) \
    <(cd "$(unix "$preset_root")/$vendor_plugin" && ls | grep -vx 'My own.vstpreset') ||
    fail "$name: the installed presets differ from the staged ones"
  for f in "$stage/ProgramData/VST3 Presets/$vendor_plugin"/*; do
    cmp "$f" "$(unix "$preset_root")/$vendor_plugin/$(basename "$f")" || fail "$name: $(basename "$f") differs"
  done
  # Registered as Add/Remove Programs lists it.
  local uninstaller quiet
  uninstaller=$(registered UninstallString)
  quiet=$(registered QuietUninstallString)
  [ -n "$(registered DisplayName)" ] && [ "$(registered DisplayVersion)" = "$version" ] ||
    fail "$name: no DisplayName or a DisplayVersion other than the installer's in $key"
  [ "$quiet" = "$uninstaller /S" ] && [ -f "$(unix "$(sed 's/^"\(.*\)"$/\1/' <<<"$uninstaller")")" ] ||
    fail "$name: UninstallString '$uninstaller', QuietUninstallString '$quiet'"
  echo "$name: installed, as staged, into $bundle_root and $preset_root\\${vendor_plugin//\//\\}; $(registered DisplayName) $(registered DisplayVersion) registered"

  if [ "$loading_tests" = yes ]; then
    # The cross toolchain's objdump (cmake/mingw-w64-x86_64.cmake), as module.linkage uses.
    "$here/../module/check_pe_linkage.sh" x86_64-w64-mingw32-objdump \
      "$(unix "$bundle_root")/quorvel.vst3/Contents/x86_64-win/quorvel.vst3" DllMain GetPluginFactory ||
      fail "the installed module's linkage"
    run_host_style_programs "$build/tests" .exe "$bundle_root\\quorvel.vst3" "$preset_root" \
      'C:\nothing here\quorvel.vst3' "$(wine_run winepath -w "$work/empty" | tr -d '\r')" wine_run
    wine_run "$build/tools/moduleinfo/quorvel-moduleinfo.exe" "$bundle_root\\quorvel.vst3" \
      "$(wine_run winepath -w "$work/moduleinfo.json" | tr -d '\r')" >/dev/null
    cmp "$work/moduleinfo.json" "$(unix "$bundle_root")/quorvel.vst3/Contents/Resources/moduleinfo.json" ||
      fail "the installed moduleinfo.json is not what the installed module answers"
    echo "passed: quorvel-moduleinfo writes the installed moduleinfo.json from the installed module"
  fi

  # The registered quiet uninstall. Its uninstaller hands over to a copy of
  # itself in the temporary folder and returns: wait for the copy's work.
  local exe=${quiet% /S}
  exe=${exe#\"}
  exe=${exe%\"}
  wine_run "$exe" /S || fail "$name: the silent uninstall exited with $?"
  local waited=0
  while wine_run reg query "$key" >/dev/null 2>&1 || [ -e "$(unix "$exe")" ]; do
    [ $waited -lt 60 ] || fail "$name: the uninstall did not finish within 60 s"
    sleep 0.5
    waited=$((waited + 1))
  done
  snapshot >"$work/after"
  diff -u "$work/before" "$work/after" || fail "$name: the uninstall left the folders otherwise than it found them (- before, + after)"
  echo "$name: the silent uninstall left $(wc -l <"$work/after") entries of Program Files and ProgramData as they were, and the registry key gone"
}

mkdir "$work/empty"
install_and_uninstall "fresh system" yes

# Shared folders already there, with files that are not the package's.
mkdir -p "$drive_c/Program Files/Common Files/VST3/other.vst3/Contents/x86_64-win" \
  "$drive_c/ProgramData/VST3 Presets/Halvane/Other plug-in" \
  "$drive_c/ProgramData/VST3 Presets/$(cd "$stage/ProgramData/VST3 Presets" && find . -mindepth 2 -maxdepth 2 -type d -printf '%P')" \
  "$drive_c/Program Files/Halvane/Other product"
echo other >"$drive_c/Program Files/Common Files/VST3/other.vst3/Contents/x86_64-win/other.vst3"
echo other >"$drive_c/ProgramData/VST3 Presets/Halvane/Other plug-in/Other.vstpreset"
echo mine >"$drive_c/ProgramData/VST3 Presets/$(cd "$stage/ProgramData/VST3 Presets" && find . -mindepth 2 -maxdepth 2 -type d -printf '%P')/My own.vstpreset"
echo other >"$drive_c/Program Files/Halvane/Other product/readme.txt"
install_and_uninstall "shared folders in use" no
echo "the Windows installer passed"
