#!/usr/bin/env bash
# Runs test programs as many copies at once on two cores, for a set time, and
# reports every case that failed, with its log: the tests that pass alone but
# fail when their threads wait for the processor.
#
#   scripts/stress-tests.sh [options] PROGRAM...
#
# PROGRAM is a test program of the build (its name, a glob of names such as
# 'app_*_engine_tests', or a path). Options:
#   -j COPIES    programs running at once (default 8)
#   -t SECONDS   how long to go on starting runs (default 300)
#   -f FILTER    a gtest filter for every run (default all cases)
#   -c CPUS      the cores every run is held to, for taskset (default 0,1)
#   -b BUILD     the build folder (default build/asan)
#   -o FOLDER    where the logs of failed runs are kept (default a new folder,
#                build/stress-<date>-<time>)
#   -T SECONDS   a run that takes longer is stopped and counted as hung
#                (default 900)
#   -s           shuffle the cases of each run (--gtest_shuffle), to find
#                state that one case leaves for another
# Exits 0 when every run passed, 1 when any failed, 2 on a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

copies=8
seconds=300
filter=
cpus=0,1
build=build/asan
out=
bound=900
shuffle=0
usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}
while getopts 'j:t:f:c:b:o:T:sh' opt; do
  case "$opt" in
    j) copies=$OPTARG ;;
    t) seconds=$OPTARG ;;
    f) filter=$OPTARG ;;
    c) cpus=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    T) bound=$OPTARG ;;
    s) shuffle=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || usage
for n in "$copies" "$seconds" "$bound"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "not a positive number: $n" >&2; exit 2; }
done
[ -d "$build" ] || { echo "no build folder $build (scripts/build.sh asan)" >&2; exit 2; }
build=$(cd "$build" && pwd)

# The test programs: executables under the build's tests folder.
programs=()
for want in "$@"; do
  found=()
  if [ -x "$want" ] && [ -f "$want" ]; then
    found=("$(cd "$(dirname "$want")" && pwd)/$(basename "$want")")
  else
    while IFS= read -r f; do found+=("$f"); done < <(
      find "$build/tests" -type f -perm -u+x -name "$want" -not -name '*.tmp*' -not -path '*/CMakeFiles/*' | sort)
  fi
  [ ${#found[@]} -gt 0 ] || { echo "no test program matches $want in $build/tests" >&2; exit 2; }
  programs+=("${found[@]}")
done
mapfile -t programs < <(printf '%s\n' "${programs[@]}" | sort -u)

[ -n "$out" ] || out=$root/build/stress-$(date -u +%Y%m%d-%H%M%S)
mkdir -p "$out/runs"
out=$(cd "$out" && pwd)

# As scripts/test.sh runs the tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

args=()
[ -n "$filter" ] && args+=("--gtest_filter=$filter")
[ "$shuffle" = 1 ] && args+=(--gtest_shuffle)

# One run: the program in its own folder of the build (as ctest starts it),
# held to the cores; its log kept only when it failed. Writes one result line
# (status, program, log) to the run's .result file.
run_one() {
  local program=$1 number=$2
  local name log status vars
  name=$(basename "$program")
  log=$out/runs/$name.$number.log
  # The variable ctest sets for the program's cases (kelm_add_gtest's ENV).
  vars=$(sed -n 's/.*TEST_PROPERTIES \[==\[\(.*\)\]==\].*/\1/p' "$program[1]_include.cmake" 2>/dev/null |
    tr ';' '\n' | sed -n '/^ENVIRONMENT$/{n;p;}')
  set +e
  (cd "$(dirname "$program")" &&
    timeout -k 10 "$bound" env $vars taskset -c "$cpus" "$program" "${args[@]}" --gtest_color=no) >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" = 0 ]; then
    rm -f "$log"
    echo "pass $name" >"$out/runs/$name.$number.result"
  elif [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "hung $name $log" >"$out/runs/$name.$number.result"
  else
    echo "fail:$status $name $log" >"$out/runs/$name.$number.result"
  fi
}

echo "stress: ${#programs[@]} programs, $copies at once on cores $cpus, ${seconds} s; logs in $out"
touch "$out/started"
start=$(date +%s)
deadline=$((start + seconds))
runs=0
running=0
next=0
while [ "$(date +%s)" -lt "$deadline" ]; do
  if [ "$running" -ge "$copies" ]; then
    wait -n || true
    running=$((running - 1))
    continue
  fi
  runs=$((runs + 1))
  run_one "${programs[$next]}" "$runs" &
  running=$((running + 1))
  next=$(((next + 1) % ${#programs[@]}))
done
wait || true
elapsed=$(($(date +%s) - start))

# The report: every failed case of every failed run, with its log.
passed=0
failed=0
report=$out/report.txt
: >"$report"
for result in "$out"/runs/*.result; do
  [ -e "$result" ] || continue
  read -r status name log <"$result"
  if [ "$status" = pass ]; then
    passed=$((passed + 1))
    continue
  fi
  failed=$((failed + 1))
  cases=$(sed -n 's/^\[  FAILED  \] \([^ ]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | tr '\n' ' ')
  case "$status" in
    hung) what="stopped after $bound s" ;;
    *) what="exit ${status#fail:}" ;;
  esac
  if [ -z "$cases" ]; then
    # A crash ends the program before gtest's summary: the case that ran.
    cases=$(sed -n 's/^\[ RUN      \] //p' "$log" | tail -1)
    cases="${cases:-?} "
    what="$what, the case did not finish"
  fi
  echo "FAILED $name ($what): $cases-> $log" >>"$report"
  for c in $cases; do echo "$name $c" >>"$out/cases.txt"; done
done
{
  if [ -s "$out/cases.txt" ]; then
    echo "failed cases (runs):"
    sort "$out/cases.txt" | uniq -c | sort -rn | sed 's/^ */  /'
  fi
  # Test programs load libKelmClient.so and start devicesim from the build: a
  # build during the run mixes old programs with new ones.
  changed=$(find "$build" -newer "$out/started" -type f \( -name '*.so*' -o -name devicesim \) | head -3)
  [ -z "$changed" ] || echo "the build changed during the run (${changed//$'\n'/, }): failures may come from the mix"
  echo "programs ${#programs[@]}, copies $copies, cores $cpus, time ${elapsed} s, runs $((passed + failed)), failures $failed"
} >>"$report"
cat "$report"
[ "$failed" = 0 ]
