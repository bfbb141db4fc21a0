#!/bin/sh
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs it. Any report fails the run.
# Environment: BUILD_SANITIZE (default build-sanitize), JOBS (default nproc),
# JUNIT (a file for ctest's JUnit report of the run).
# Unoptimised: the sanitizers find as much, and their build is four times faster.
set -eu
cd "$(dirname "$0")/.."
dir=${BUILD_SANITIZE:-build-sanitize}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DSELFDOC_SANITIZE=ON -DSELFDOC_TESTS=ON \
    -DSELFDOC_WERROR=ON
fi
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 300 ${JUNIT:+--output-junit "$JUNIT"}
