#!/usr/bin/env bash
# Installs the dependencies, builds once with ASan and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh asan
# The build above precompiles the outside headers; a source that builds only
# because of them would break the default configure.
python3 scripts/check-includes.py build/asan -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
cd build/asan
ctest --output-on-failure -j"$(nproc)" --timeout 600
