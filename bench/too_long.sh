#!/bin/sh
# Texts far too long for a document, refused: gzip texts of one 250 MB line
# (over 3 million rows once wrapped, 48 times what a document holds), of one
# letter and of words. Each build must refuse its text in under a second and
# 300 MB, the text itself being 250 MB: the rows are counted as they are made.
# Prints a Markdown table; exits 1 when a goal is missed. The time is the
# wall clock's; the CPU time beside it tells what a busy machine added.
#   SELFDOC=build/app/selfdoc RUNS=3
set -eu
SELFDOC=$(realpath "${SELFDOC:-build/app/selfdoc}")
RUNS=${RUNS:-3}
work=$(mktemp -d /tmp/selfdoc-too-long.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

head -c 250000000 /dev/zero | tr '\0' x | gzip >"$work/letters.txt.gz"
yes 'the viewer shows the page of text ' | tr -d '\n' | head -c 250000000 | gzip >"$work/words.txt.gz"

median() { echo "$@" | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
missed=0
echo "| text | packed | refused in (median of $RUNS) | CPU time | peak memory | goal (1 s, 300 MB) |"
echo "|---|---:|---:|---:|---:|---|"
for name in letters words; do
  times="" peaks="" cpus=""
  for _ in $(seq "$RUNS"); do
    (cd "$work" && /usr/bin/time -f "%e %M %U %S" -o time "$SELFDOC" build $name.txt.gz -o out 2>err) || true
    read -r seconds kb user system <<EOT
$(tail -1 "$work/time")
EOT
    times="$times $seconds" peaks="$peaks $kb" cpus="$cpus $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')"
  done
  seconds=$(median $times)
  mb=$(( $(median $peaks) / 1024 ))
  met=$(awk -v s="$seconds" -v m="$mb" 'BEGIN { print (s < 1 && m < 300) ? "met" : "MISSED" }')
  [ "$met" = met ] || missed=1
  echo "| one line of 250 MB, $name, gzip | $(( $(stat -c %s "$work/$name.txt.gz") / 1024 )) KB | $seconds s | $(median $cpus) s | $mb MB | $met |"
done
echo
echo "Each build says: \`$(head -1 "$work/err")\`"
exit $missed
