#!/usr/bin/env bash
# The .deb and the .tar.gz as a Debian system would take them: the files are
# exactly the bundle, the factory presets and the package's doc files, at the
# system's paths with root's ownership and Debian's modes; the control fields
# are the product's (vendor, address and homepage as the factory tells hosts;
# libc6 the only dependency, at the version of the module's newest GLIBC_
# symbol); lintian finds no error; the tarball holds the same tree; and the
# bundle as unpacked loads: the module's linkage check, the host-style test
# programs of TEST_BUILD against it, quorvel-moduleinfo and quorvel-host on
# it, the older C library's host and Ardour's scanner (each of these two
# skipped where it cannot run, and said so). ARCH is the module's, x86_64 (the
# default) or aarch64, whose programs run under qemu-user and whose module is
# read with the cross toolchain's binutils.
# Usage: check_deb.sh DEB TGZ PACKAGE_BUILD TEST_BUILD [ARCH]
set -euo pipefail
deb=$(realpath "$1")
tgz=$(realpath "$2")
built=$(realpath "$3")
tests_build=$(realpath "$4")
arch=${5:-x86_64}
case $arch in
  x86_64) debian_arch=amd64 tool_prefix="" runner=() ;;
  aarch64)
    debian_arch=arm64 tool_prefix=aarch64-linux-gnu-
    # As the aarch64 preset runs its programs (cmake/aarch64-linux-gnu.cmake).
    runner=(qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
    ;;
  *) echo "check_deb.sh: no architecture $arch (x86_64 aarch64)" >&2; exit 2 ;;
esac
objdump=${tool_prefix}objdump
readelf=${tool_prefix}readelf
here=$(cd "$(dirname "$0")" && pwd)
source "$here/host_style_programs.sh"
extra_host_style_programs=(processor/processor_alloc_tests)

fail() { echo "FAILED: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$built/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $built/CMakeCache.txt"
[ "$(basename "$deb")" = "quorvel_${version}_${debian_arch}.deb" ] || fail "the package is named $(basename "$deb")"
bundle_dir=usr/lib/vst3
preset_dir=usr/share/vst3/presets
doc_dir=usr/share/doc/quorvel

# The contents: what the build made, at the package's paths, every folder on
# the way listed; folders 0755, files 0644 (the module too: no loader needs
# its execute bit), all owned by root.
{
  for d in usr usr/lib "$bundle_dir" usr/share usr/share/doc "$doc_dir" usr/share/vst3 "$preset_dir"; do
    echo "drwxr-xr-x root/root ./$d/"
  done
  (cd "$built" && find quorvel.vst3 -type d -printf "drwxr-xr-x root/root ./$bundle_dir/%p/\n" \
    -o -type f -printf "-rw-r--r-- root/root ./$bundle_dir/%p\n")
  (cd "$built/presets" && find . -mindepth 1 -type d -printf "drwxr-xr-x root/root ./$preset_dir/%P/\n" \
    -o -type f -printf "-rw-r--r-- root/root ./$preset_dir/%P\n")
  echo "-rw-r--r-- root/root ./$doc_dir/copyright"
  echo "-rw-r--r-- root/root ./$doc_dir/changelog.gz"
} | LC_ALL=C sort >"$work/expected"
dpkg-deb -c "$deb" | sed -E 's/^(\S+) (\S+) +[0-9]+ \S+ \S+ (.*)$/\1 \2 \3/' | LC_ALL=C sort >"$work/listed"
diff -u "$work/expected" "$work/listed" || fail "the package's files differ from the build's (- expected, + packaged)"
echo "contents: $(grep -c '^-' "$work/listed") files as the build made them, at /$bundle_dir, /$preset_dir and /$doc_dir"

# The files themselves: the bundle's and the presets' bytes as built, but for
# the module, which the package strips (and the linkage check below reads).
mkdir "$work/deb" "$work/tgz"
dpkg-deb -x "$deb" "$work/deb"
root=$work/deb
bundle=$root/$bundle_dir/quorvel.vst3
module=$bundle/Contents/$arch-linux/quorvel.so
diff -r -x quorvel.so "$built/quorvel.vst3" "$bundle" || fail "the packaged bundle differs from the build's"
diff -r "$built/presets" "$root/$preset_dir" || fail "the packaged presets differ from the build's"
$readelf -SW "$module" | grep -q '\.symtab' && fail "the packaged module is not stripped"
gzip -t "$root/$doc_dir/changelog.gz" || fail "the changelog is no gzip file"
[ "$(zcat "$root/$doc_dir/changelog.gz" | head -n1 | sed -E 's/^quorvel \(([^)]*)\).*/\1/')" = "$version" ] ||
  fail "the changelog's newest entry is not $version"

# The control fields, exactly these, with the factory's own facts.
field() { dpkg-deb -f "$deb" "$1"; }
fields=$(dpkg-deb -f "$deb" | sed -n 's/^\([A-Za-z-]*\):.*/\1/p' | LC_ALL=C sort | tr '\n' ' ')
[ "$fields" = "Architecture Depends Description Homepage Installed-Size Maintainer Package Priority Section Version " ] ||
  fail "control fields: $fields"
read -r vendor email url < <(python3 -c 'import json,sys; f=json.load(open(sys.argv[1]))["Factory Info"]; print(f["Vendor"], f["E-Mail"], f["URL"])' \
  "$bundle/Contents/Resources/moduleinfo.json")
newest=$($objdump -T "$module" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n1)
for expect in "Package=quorvel" "Version=$version" "Architecture=$debian_arch" "Section=sound" "Priority=optional" \
  "Maintainer=$vendor <$email>" "Homepage=$url" "Depends=libc6 (>= $newest)"; do
  [ "$(field "${expect%%=*}")" = "${expect#*=}" ] || fail "${expect%%=*} is '$(field "${expect%%=*}")', not '${expect#*=}'"
done
summary=$(field Description | head -n1)
[ -n "$summary" ] && [ ${#summary} -lt 80 ] && [ "$(field Description | wc -l)" -gt 1 ] ||
  fail "the description needs a summary under 80 characters and a long text: $(field Description)"
echo "control: quorvel $version $debian_arch, section sound, priority optional, Depends: libc6 (>= $newest) (newest GLIBC_ symbol of the module), Maintainer: $vendor <$email>, Homepage: $url"

# lintian: no error. Its other tags are shown, as they are decided on in docs/building.md.
lintian_out=$(lintian --fail-on error --display-info "$deb" 2>&1) || { echo "$lintian_out"; fail "lintian reports errors"; }
lintian_out=$(grep -v 'running with root privileges' <<<"$lintian_out" || true)
echo "lintian: no error${lintian_out:+; its remarks:}"
[ -z "$lintian_out" ] || echo "$lintian_out" | sed 's/^/  /'

# The tarball: the same tree, owned by root.
tar -xzf "$tgz" -C "$work/tgz"
diff <(cd "$work/deb" && find . -mindepth 1 -printf '%M %P\n' | LC_ALL=C sort) \
  <(cd "$work/tgz" && find . -mindepth 1 -printf '%M %P\n' | LC_ALL=C sort) || fail "the tarball's tree differs from the package's"
diff -r "$work/deb" "$work/tgz" || fail "the tarball's files differ from the package's"
owners=$(tar -tzvf "$tgz" | awk '{print $2}' | sort -u | tr '\n' ' ')
[ "$owners" = "root/root " ] || fail "the tarball's files are owned by $owners"
echo "tarball: the package's tree"

# The unpacked bundle loads and works.
NM=${tool_prefix}nm READELF=$readelf OBJDUMP=$objdump "$here/../module/check_linkage.sh" "$module" 2.17 GetPluginFactory ModuleEntry ModuleExit TCharToD ||
  fail "the packaged module's linkage"
mkdir "$work/empty"
run_host_style_programs "$tests_build/tests" "" "$bundle" "$root/$preset_dir" "$work/missing/quorvel.vst3" "$work/empty" \
  ${runner[@]+"${runner[@]}"}
${runner[@]+"${runner[@]}"} "$tests_build/tools/moduleinfo/quorvel-moduleinfo" "$bundle" "$work/moduleinfo.json" >/dev/null
cmp "$work/moduleinfo.json" "$bundle/Contents/Resources/moduleinfo.json" ||
  fail "the packaged moduleinfo.json is not what the packaged module answers"
echo "passed: quorvel-moduleinfo writes the packaged moduleinfo.json from the packaged module"
if [ -x "$tests_build/tools/cli/quorvel-host" ]; then
  ${runner[@]+"${runner[@]}"} "$tests_build/tools/cli/quorvel-host" info "$bundle" >"$work/info.txt" || { cat "$work/info.txt"; fail "quorvel-host info"; }
  echo "passed: quorvel-host info"
fi
# Exit 77 is a skip, said by the check itself.
skippable() {
  local name=$1 status=0
  shift
  "$@" >"$work/$name.log" 2>&1 || status=$?
  case $status in
    0) echo "passed: $name" ;;
    77) echo "skipped: $name: $(tail -n1 "$work/$name.log")" ;;
    *) cat "$work/$name.log"; fail "$name" ;;
  esac
}
if [ "$arch" = x86_64 ]; then
  skippable "the older C library's host" "$here/../glibc/run.sh" "$bundle" "$tests_build/glibc"
  skippable "Ardour's scanner" "$here/../ardour/scan.sh" "$bundle" "$work/ardour" "$version"
else
  echo "skipped: the older C library's host and Ardour's scanner: both are x86-64 here, the module is $arch"
fi
echo "the .deb and the .tar.gz passed"
