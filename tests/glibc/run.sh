#!/usr/bin/env bash
# The bundle built here, loaded and driven by a small C host on an older C
# library: a Debian 11 root (glibc 2.31) made with debootstrap and kept in
# CACHE_DIR, where the host is compiled by that system's own gcc and run in a
# chroot. Needs root; exit 77 (skipped) where root or debootstrap is missing.
# Nothing is mounted into the root, so removing the build tree removes it safely.
# Usage: run.sh BUNDLE CACHE_DIR
set -euo pipefail
bundle=$(realpath "$1")
cache=$2
here=$(cd "$(dirname "$0")" && pwd)
suite=bullseye
root=$cache/$suite

[ "$(id -u)" -eq 0 ] || { echo "skipped: chroot and debootstrap need root"; exit 77; }
command -v debootstrap >/dev/null || { echo "skipped: debootstrap is not installed"; exit 77; }
chroot / true 2>/dev/null || { echo "skipped: chroot is not permitted here"; exit 77; }

# The archive this system installs from (the first one that is not the
# security archive), unless QUORVEL_DEBIAN_MIRROR names another.
mirror=${QUORVEL_DEBIAN_MIRROR:-}
if [ -z "$mirror" ] && [ -r /etc/apt/sources.list.d/debian.sources ]; then
  mirror=$(awk '$1 == "URIs:" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
fi
mirror=${mirror:-http://deb.debian.org/debian}

# Made once under a temporary name and renamed when complete, so that an
# interrupted first run leaves no half-made root behind for the next one; runs
# at the same time wait for the one making it.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [ ! -e "$root/.quorvel-root-ready" ]; then
  echo "making the $suite root in $root from $mirror (once per build tree)"
  rm -rf "$root.partial"
  debootstrap --variant=minbase "$suite" "$root.partial" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 30 "$cache/debootstrap.log"; echo "FAILED: debootstrap $suite"; exit 1; }
  chroot "$root.partial" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends gcc libc6-dev \
    >"$cache/apt.log" 2>&1 || { tail -n 30 "$cache/apt.log"; echo "FAILED: installing gcc in the $suite root"; exit 1; }
  chroot "$root.partial" apt-get clean
  touch "$root.partial/.quorvel-root-ready"
  rm -rf "$root"
  mv "$root.partial" "$root"
fi
flock -u 9

# The point of the leg: the root's C library is older than the one the module was built on.
built_on=$(getconf GNU_LIBC_VERSION)
runs_on=$(chroot "$root" getconf GNU_LIBC_VERSION)
echo "built on $built_on; loaded on $runs_on, $(chroot "$root" gcc --version | head -n1)"
if [ "$(printf '%s\n%s\n' "${built_on#glibc }" "${runs_on#glibc }" | sort -V | head -n1)" = "${built_on#glibc }" ]; then
  echo "FAILED: the root's $runs_on is not older than the build's $built_on"
  exit 1
fi

# Each run in a folder of its own inside the root, removed afterwards.
work=$(mktemp -d "$root/tmp/quorvel-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
inside=${work#"$root"}
cp -a "$bundle" "$work/"
cp "$here/old_host.c" "$here/c_abi.h" "$work/"
chroot "$root" gcc -std=c11 -O2 -Wall -Wextra -Werror -o "$inside/old_host" "$inside/old_host.c" -ldl -lm
chroot "$root" "$inside/old_host" "$inside/$(basename "$bundle")"
