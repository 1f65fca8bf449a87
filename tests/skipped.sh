#!/usr/bin/env bash
# A check that cannot run in this build: says why, and exits 77, which the
# tests registered with it take as "skipped".
# Usage: skipped.sh REASON...
echo "skipped: $*"
exit 77
