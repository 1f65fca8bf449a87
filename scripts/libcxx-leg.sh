#!/usr/bin/env bash
# The libc++ leg: the whole tree (the module, the host library, every test and
# quorvel-host) built by clang 14 against LLVM's libc++ 14, the C++ library of
# an older Apple toolchain, GoogleTest built the same way from its source, and
# every test run. It proves the tree asks nothing of its C++ library that
# libc++ 14 lacks; docs/building.md says what else.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh libc++-dev libc++abi-dev
cmake --preset libcxx
cmake --build --preset libcxx
ctest --preset libcxx -j "$(nproc)"
echo "libc++ leg passed in $((SECONDS - start)) s"
