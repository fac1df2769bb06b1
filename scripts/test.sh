#!/usr/bin/env bash
# Installs what is needed, checks the formatting, then builds and runs the
# whole suite three times: optimised with warnings as errors, AddressSanitizer
# with UndefinedBehaviorSanitizer, and ThreadSanitizer, each sanitizer build
# also running the program's test program whole as on a fresh machine; then
# runs the fuzz targets for a bounded time. Each build also compiles every
# public header on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

source scripts/jobs.sh
FUZZ_SECONDS=${CORVANE_FUZZ_SECONDS:-60}
status=0

run_suite() {
  local name=$1; shift
  local dir=build/$name
  echo "=== $name: configure and build"
  cmake -S . -B "$dir" -G Ninja -DCORVANE_WERROR=ON "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$JOBS" || return 1
  echo "=== $name: tests"
  (cd "$dir" && ctest -j "$JOBS" --output-on-failure --timeout 300)
}

# The program's test program once more, all its tests in one process, as a
# new user's machine runs it: the locale that most machines and containers
# set, whatever the caller's, and a home and temporary folder of nothing. The
# sanitizers' runtimes lay out their memory by the environment, so a fault of
# theirs that CTest's runs miss shows here.
run_app_tests_fresh() {
  local name=$1 home
  local tests=build/$name/tests/hci/CorvaneAppTests
  [ -x "$tests" ] || { echo "=== $name: $tests was not built"; return 1; }
  echo "=== $name: the program's tests in one process, LANG=C.UTF-8, a fresh HOME"
  home=$(mktemp -d /tmp/corvane-home.XXXXXXXX)
  local result=0
  env -u LC_ALL -u LANGUAGE LANG=C.UTF-8 HOME="$home" TMPDIR="$home" \
    QT_QPA_PLATFORM=offscreen GTEST_BRIEF=1 "$tests" || result=1
  rm -rf "$home"
  return $result
}

with_asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$@"
}

with_tsan() {
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "$@"
}

./scripts/check-format.sh || status=1

mkdir -p build
run_suite release -DCMAKE_BUILD_TYPE=Release || status=1
with_asan run_suite asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCORVANE_SANITIZE=address;undefined" \
  || status=1
with_asan run_app_tests_fresh asan || status=1
with_tsan run_suite tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_SANITIZE=thread || status=1
with_tsan run_app_tests_fresh tsan || status=1

./scripts/fuzz.sh "$FUZZ_SECONDS" || status=1

if [ $status -ne 0 ]; then
  echo "=== FAILED"
else
  echo "=== all suites passed"
fi
exit $status
