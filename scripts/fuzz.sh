#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for the
# given number of seconds (default 60), starting from the seeds in
# tests/fuzz/corpus/<target>. Fails on any crash, sanitizer report, leak or
# timeout; the input that caused it is left in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
case "$SECONDS_PER_TARGET" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

DIR=build/fuzz
source scripts/jobs.sh
TARGETS=(message_factory session_reader)

mkdir -p "$DIR"
echo "=== fuzz: configure and build"
cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_FUZZ=ON -DCORVANE_TESTS=OFF \
  >"$DIR.configure.log" 2>&1 || { cat "$DIR.configure.log"; exit 1; }
cmake --build "$DIR" -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"

status=0
# Longest input of each target: one message, one session file.
max_len() {
  case "$1" in
    session_reader) echo 16384 ;;
    *) echo 256 ;;
  esac
}

for target in "${TARGETS[@]}"; do
  echo "=== fuzz: $target for ${SECONDS_PER_TARGET}s"
  # New inputs go to a work folder; the seeds in the repository stay as they are.
  work="$DIR/corpus/$target"
  artifacts="$DIR/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$DIR/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
      -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$work" "tests/fuzz/corpus/$target" || { echo "=== fuzz: $target FAILED"; status=1; }
done
exit $status
