#!/usr/bin/env bash
# Long fuzzing runs with libFuzzer (clang, ASan and UBSan), in build/fuzz.
#   scripts/fuzz.sh list                      the fuzz programs and their corpora
#   scripts/fuzz.sh <name> [seconds] [args]   fuzz one target (default 300 s)
# New interesting inputs go to build/fuzz/corpus/<name>; a crash is written to
# build/fuzz/crashes/<name>/. Copy an input that broke a parser into the
# target's corpus/ folder: the normal test run replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKELM_SANITIZE=ON -DKELM_FUZZ=ON -DKELM_BUILD_BENCH=OFF >/dev/null
else
  cmake "$dir" >/dev/null
fi
list=$dir/fuzz-targets.txt
if [ "${1:-list}" = list ]; then
  sed 's/|/  corpus: /' "$list"
  exit 0
fi
name=$1
seconds=${2:-300}
shift $(( $# >= 2 ? 2 : 1 ))
line=$(grep "^fuzz_${name}|" "$list" || true)
[ -n "$line" ] || { echo "no fuzz target '$name' (scripts/fuzz.sh list)" >&2; exit 2; }
IFS=';' read -r -a corpora <<<"${line#*|}"
cmake --build "$dir" --target "fuzz_${name}" -j"$(nproc)"
work=$dir/corpus/$name crashes=$dir/crashes/$name
mkdir -p "$work" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export QT_QPA_PLATFORM=offscreen
bin=$(find "$dir/tests/fuzz" -type f -name "fuzz_${name}" | head -1)
"$bin" -max_total_time="$seconds" -artifact_prefix="$crashes/" \
  "$@" "$work" "${corpora[@]}"
