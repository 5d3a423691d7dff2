#!/usr/bin/env bash
# Fails when a C or C++ source file differs from .clang-format.
#   scripts/check-format.sh        check every tracked source
#   scripts/check-format.sh --fix  rewrite them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = --fix ] && mode=(-i)
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 -r -P"$(nproc)" -n 50 clang-format "${mode[@]}"
