#!/usr/bin/env bash
# Configures and builds one build folder.
#   scripts/build.sh [release|asan] [extra cmake arguments...] [-- targets...]
# release -> build/release (optimised, for running the program)
# asan    -> build/asan (AddressSanitizer + UBSan, for the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
shift || true
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
targets=("$@")
case "$kind" in
  release) dir=build/release; args=(-DCMAKE_BUILD_TYPE=Release -DKELM_SANITIZE=OFF) ;;
  # Line tables only: the sanitizers' reports keep their files and lines, and
  # a clean build writes and links far less debug information.
  asan)    dir=build/asan;    args=(-DCMAKE_BUILD_TYPE=Debug -DKELM_SANITIZE=ON
                                    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1) ;;
  *) echo "usage: $0 [release|asan]" >&2; exit 2 ;;
esac
# Precompiled headers (cmake/KelmPch.cmake): most of the header parsing of a
# clean build is done once.
cmake -S . -B "$dir" -G Ninja "${args[@]}" -DKELM_PCH=ON "${cmake_args[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build "$dir" -j"$(nproc)"
fi
echo "built in $dir"
