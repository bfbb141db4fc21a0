#!/bin/sh
# The closing lines of `make test`: why tests were skipped, each reason once
# with its count, then "N passed, N failed, N skipped" alone on the last line.
# Exits 1 when anything failed.
#   scripts/test_summary.sh REPORT.xml... OTHER
# REPORTs are ctest's JUnit reports (a missing one is passed over); OTHER has
# one line a test: "pass NAME", "fail NAME" or "skip NAME: why".
set -eu
other=$(eval echo \${$#})
reports=""
while [ $# -gt 1 ]; do
  if [ -f "$1" ]; then reports="$reports $1"; fi
  shift
done
# shellcheck disable=SC2086
{
  # A skipped case's reason: googletest's line after "Skipped", or a
  # script's "... skipped: why".
  [ -z "$reports" ] || awk '
    /<testcase / {
      status = $0; sub(/.* status="/, "", status); sub(/".*/, "", status)
      reason = ""; after = 0
    }
    after && NF { reason = $0; after = 0 }
    /: Skipped$/ { after = 1 }
    /skipped: / && reason == "" { reason = $0; sub(/.*skipped: /, "", reason) }
    /<\/testcase>|<testcase .*\/>$/ {
      if (status == "run") print "pass"
      else if (status == "fail") print "fail"
      else if (status == "notrun") print "skip " (reason == "" ? "no reason given" : reason)
    }' $reports
  sed -n 's/^pass .*/pass/p; s/^fail .*/fail/p; s/^skip [^:]*: /skip /p' "$other"
} | sed "s/&apos;/'/g; s/&quot;/\"/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\\&/g" | awk '
  $1 == "pass" { passed++ }
  $1 == "fail" { failed++ }
  $1 == "skip" { skipped++; why = substr($0, 6); if (!(why in count)) order[++reasons] = why; count[why]++ }
  END {
    for (i = 1; i <= reasons; i++) printf "skipped %d: %s\n", count[order[i]], order[i]
    printf "%d passed, %d failed, %d skipped\n", passed, failed, skipped
    exit failed > 0
  }'
