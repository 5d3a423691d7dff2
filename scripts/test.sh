#!/usr/bin/env bash
# Installs the dependencies, builds once with ASan and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
# A warning fails the run: the build is kept free of them.
build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
scripts/build.sh asan 2>&1 | tee "$build_log"
if grep -q 'warning:' "$build_log"; then
  echo "test.sh: the build warns:" >&2
  grep -A4 'warning:' "$build_log" >&2
  exit 1
fi
# The build above precompiles the outside headers; a source that builds only
# because of them would break the default configure.
python3 scripts/check-includes.py build/asan -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
cd build/asan
ctest --output-on-failure -j"$(nproc)" --timeout 600
