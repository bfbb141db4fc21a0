#!/bin/sh
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, coverage
# instrumentation, ASan and UBSan in their own build folder, and runs every
# target at the same time for FUZZ_SECONDS seconds (default 300).
#
#   scripts/fuzz.sh          long run: the corpus grows in $BUILD_FUZZ/corpus/TARGET
#   scripts/fuzz.sh short    short run from the seed corpus alone (for `make test`)
#   scripts/fuzz.sh TARGET.. only these targets
#
# Both start from the seeds in fuzz/corpus/TARGET, with a length limit that
# holds the largest of them. FUZZ_FORKS=N runs N processes for each target.
#
# A target that finds a crash, a leak, undefined behaviour or a hang fails the
# run; the input that did it is kept in $BUILD_FUZZ/artifacts/.
set -eu
cd "$(dirname "$0")/.."
dir=${BUILD_FUZZ:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
forks=${FUZZ_FORKS:-}
mode=long
if [ "${1:-}" = short ]; then
  mode=short
  shift
fi

# Texts and document files are kilobytes long; key scripts and terminal input short.
longest_input() {
  case $1 in
    fuzz_builder | fuzz_document_file) echo 32768 ;;
    *) echo 4096 ;;
  esac
}

targets="$*"
if [ -z "$targets" ]; then
  targets=$(for f in fuzz/fuzz_*.cpp; do if [ -f "$f" ]; then basename "$f" .cpp; fi; done)
fi
if [ -z "$targets" ]; then
  echo "fuzz: no fuzz targets"
  exit 0
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)"
  exit 1
fi

if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSELFDOC_SANITIZE=ON -DSELFDOC_TESTS=ON -DSELFDOC_WERROR=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
else
  # A target added since the folder was made is known only once CMake has run again.
  cmake -DSELFDOC_WERROR=ON "$dir" >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$dir" -j "$jobs" --target $targets

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$dir/artifacts" "$dir/logs"
scratch=""
[ $mode = short ] && scratch=$(mktemp -d)
trap '[ -n "$scratch" ] && rm -rf "$scratch"' EXIT

for t in $targets; do
  if [ $mode = short ]; then
    corpus="$scratch/$t"
  else
    corpus="$dir/corpus/$t"
  fi
  mkdir -p "$corpus" "fuzz/corpus/$t"
  (
    rc=0
    "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$(longest_input "$t")" ${forks:+-fork="$forks"} \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" \
      "$corpus" "fuzz/corpus/$t" >"$dir/logs/$t.log" 2>&1 || rc=$?
    echo $rc >"$dir/logs/$t.rc"
  ) &
done
wait

failed=0
for t in $targets; do
  rc=$(cat "$dir/logs/$t.rc")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$t.log")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[^ ]*' "$dir/logs/$t.log" | tail -1)
  if [ "$rc" = 0 ]; then
    echo "fuzz: $t: ${runs:-0} runs in ${seconds} s, $cov"
  else
    failed=1
    echo "fuzz: $t FAILED (exit $rc); log $dir/logs/$t.log:"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|panic|deadly|timeout' "$dir/logs/$t.log" | head -20
  fi
done
exit $failed
