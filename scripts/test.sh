#!/bin/sh
# `make test`, once the build folder is built with the tests: the suite, the
# suite again under the sanitizers, a short fuzz run, and the Debian package
# under lintian. Every stage runs even when one before it failed; the last
# line counts what passed, failed and was skipped, with why above it.
# Environment: BUILD (default build), JOBS (default nproc), FUZZ_SECONDS.
set -u
cd "$(dirname "$0")/.."
build=${BUILD:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$build" in
  /*) results=$build/test-results ;;
  *) results=$PWD/$build/test-results ;;
esac
rm -rf "$results"
mkdir -p "$results"
export JOBS="$jobs"

# Beside the suites' reports, one line each ("pass NAME", "fail NAME" or
# "skip NAME: why"): every fuzz target's run, lintian, a stage that failed to build.
other=$results/other
: >"$other"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300 --output-junit "$results/suite.xml") ||
  [ -f "$results/suite.xml" ] || echo "fail the suite (ctest)" >>"$other"
JUNIT="$results/sanitizers.xml" scripts/sanitize.sh ||
  [ -f "$results/sanitizers.xml" ] || echo "fail the sanitizers' build" >>"$other"
{ scripts/fuzz.sh short; echo $? >"$results/fuzz.rc"; } 2>&1 | tee "$results/fuzz.log"
sed -n 's/^fuzz: \([^ ]*\): [0-9]* runs .*/pass \1/p; s/^fuzz: \([^ ]*\) FAILED.*/fail \1/p' \
  "$results/fuzz.log" >>"$other"
if [ "$(cat "$results/fuzz.rc")" != 0 ] && ! grep -q '^fail fuzz_' "$other"; then
  echo "fail the fuzz targets' build" >>"$other"
fi
rm -f "$build"/selfdoc_*.deb
if ! command -v lintian >/dev/null; then
  echo "skip lintian: no lintian (scripts/setup.sh test installs it)" >>"$other"
elif ${MAKE:-make} --no-print-directory -s package BUILD="$build" JOBS="$jobs" >"$results/package.log" 2>&1 &&
     lintian --fail-on error,warning "$build"/selfdoc_*.deb; then
  echo "lintian: $(basename "$build"/selfdoc_*.deb) has no error and no warning"
  echo "pass lintian" >>"$other"
else
  cat "$results/package.log"
  echo "fail lintian" >>"$other"
fi
# Kept for CI, which closes on it too.
scripts/test_summary.sh "$results/suite.xml" "$results/sanitizers.xml" "$other" >"$results/summary"
status=$?
cat "$results/summary"
exit $status
