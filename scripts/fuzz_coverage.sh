#!/bin/sh
# What the fuzz corpus covers: builds the fuzz targets with source coverage,
# runs each over its corpus (the seeds and what `make fuzz` found) and prints
# the line and branch coverage of the source files it reaches.
#
#   scripts/fuzz_coverage.sh [TARGET..]
# Environment: BUILD_FUZZ (whose corpus/, default build-fuzz), BUILD_COVERAGE
# (default build-coverage), JOBS.
set -eu
cd "$(dirname "$0")/.."
fuzzdir=${BUILD_FUZZ:-build-fuzz}
dir=${BUILD_COVERAGE:-build-coverage}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
targets="$*"
if [ -z "$targets" ]; then
  targets=$(for f in fuzz/fuzz_*.cpp; do if [ -f "$f" ]; then basename "$f" .cpp; fi; done)
fi

if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELFDOC_WERROR=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate"
fi
# shellcheck disable=SC2086
cmake --build "$dir" -j "$jobs" --target $targets

for t in $targets; do
  rm -f "$dir/$t".*.profraw
  corpora="fuzz/corpus/$t"
  [ -d "$fuzzdir/corpus/$t" ] && corpora="$corpora $fuzzdir/corpus/$t"
  # shellcheck disable=SC2086
  LLVM_PROFILE_FILE="$dir/$t.%p.profraw" "$dir/fuzz/$t" -runs=0 $corpora >/dev/null 2>&1
  llvm-profdata merge -sparse "$dir/$t".*.profraw -o "$dir/$t.profdata"
  echo "== $t"
  llvm-cov report "$dir/fuzz/$t" -instr-profile="$dir/$t.profdata" \
    -ignore-filename-regex='^/usr/|/tests/|/fuzz/fuzz_' |
    awk '$1 != "Filename" && $1 !~ /^-/ && $2 != 0 {
      printf "  %-40s lines %8s  branches %8s\n", $1, $10, $13 }'
done
