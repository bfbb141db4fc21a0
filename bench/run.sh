#!/bin/sh
# `make bench`: selfdoc, less and most side by side in a pseudo-terminal, the core's
# micro-benchmarks and their instruction counts. Prints the results and
# writes them to $BUILD/bench-results.md, and to bench/RESULTS.md (tracked)
# only with UPDATE=1; the frames of each first walk stay in $BUILD/bench-frames
# for reading.
#   RUNS=3 (runs of each program on each document), BUILD=build,
#   DOCS=742,6000,65535 (line counts of the documents), SELFDOC=$BUILD/app/selfdoc
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNS=${RUNS:-3}
# A run with the defaults, as measured on 15 cores: most of it the terminal
# walks, one key at a time.
echo "bench: about 11 minutes with RUNS=3 and the three documents (nothing else should run meanwhile)" >&2
SELFDOC=${SELFDOC:-$PWD/$BUILD/app/selfdoc}
bin=$BUILD/bench
work=$(mktemp -d /tmp/selfdoc-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# Instructions per operation: callgrind's count for N runs less that for none.
# The valgrind runs go first, JOBS (4) at a time, before anything is timed.
ops="page-top:50 page-end:20 find-nothing:3 repeat:50 expand:10000"  # as in the table below
if command -v valgrind >/dev/null; then
  for spec in $ops; do
    op=${spec%%:*}; n=${spec#*:}
    printf '%s 0\n%s %s\n' "$op" "$op" "$n"
  done | xargs -P "${JOBS:-4}" -L 1 sh -c 'valgrind --tool=callgrind --callgrind-out-file="$1/cg.$3.$4" \
    "$2/core_ops" "$3" "$4" >/dev/null 2>&1' _ "$work" "$bin" || true
fi
instructions() {  # op count
  base=$(sed -n 's/^summary: //p' "$work/cg.$1.0" 2>/dev/null)
  with=$(sed -n 's/^summary: //p' "$work/cg.$1.$2" 2>/dev/null)
  if [ -n "$base" ] && [ -n "$with" ]; then echo $(( (with - base) / $2 )); else echo "—"; fi
}

"$bin/bench_core" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/core.csv" 2>/dev/null
"$bin/bench_builder" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/builder.csv" 2>/dev/null

echo "bench: terminal runs ($RUNS of each program on each document)..." >&2
"$bin/bench_terminal" --selfdoc "$SELFDOC" --work "$work" --runs "$RUNS" \
  --dump "$BUILD/bench-frames" --output "$work/terminal.md" ${DOCS:+--documents "$DOCS"} >/dev/null

# The page in headless chromium on the same documents (tests/web's tooling).
if command -v node >/dev/null && command -v chromium >/dev/null && [ -d tests/web/node_modules/puppeteer-core ]; then
  echo "bench: the web page in headless chromium..." >&2
  set --
  for doc in "$work"/manual-*; do
    case $doc in *.txt) ;; *) set -- "$@" "$doc" ;; esac
  done
  node bench/web_page.mjs "$SELFDOC" 10 --terminal "$work/terminal.md" "$@" >"$work/web.md" 2>/dev/null ||
    echo "(the web page benchmark failed)" >"$work/web.md"
else
  echo "(not run: needs node, chromium and tests/web/node_modules, which scripts/setup.sh installs)" >"$work/web.md"
fi

# Instructions per key of each program, under callgrind: a short walk of the
# 742-line document (PgDn to the end, End, 200 Up, Home, 200 Down, the quit
# key: 433 keys) less a start that is quit at once.
if command -v valgrind >/dev/null; then
  echo "bench: the programs under callgrind..." >&2
  mkdir -p "$work/cg"
  "$bin/bench_terminal" --selfdoc "$SELFDOC" --work "$work/cgdocs" --runs 1 --documents 742 \
    --line-cap 200 --idle-seconds 0.5 --quiet-ms 60 --starts 0 --no-floor \
    --wrap "$(command -v valgrind) --tool=callgrind --callgrind-out-file=$work/cg/out.%p" >/dev/null 2>&1 || true
fi
perkey() {  # program name as in the cmd: line -> "instructions per key | start-up instructions"
  for f in "$work"/cg/out.*; do
    [ -f "$f" ] || continue
    grep -q "^cmd: .*$1" "$f" && sed -n 's/^summary: //p' "$f"
  done | sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 2) printf "%d | %d", (v[2] - v[1]) / 433, v[1]; else printf "— | —" }'
}

{
  echo "# Benchmark results"
  echo
  echo "From \`make bench\` on $(date -u '+%Y-%m-%d %H:%M UTC'): $(uname -sm), $(nproc) CPUs"
  echo "($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)); $(less --version | head -1); $(most --version 2>&1 | head -1);"
  echo "TERM=xterm-256color, 80 x 25, LANG=C.UTF-8; $RUNS runs of each program on each document, in turn."
  echo
  echo "## selfdoc, less and most in the same pseudo-terminal"
  echo
  cat "$work/terminal.md"
  echo
  echo "How: each run walks the document with PgDn from the first page to the last, then End and"
  echo "Up over at most 720 lines, then Home and Down over as many. The programs (and the floor) walk"
  echo "together, each started in its own terminal and then given each key in turn (the one that gets"
  echo "it first moves on by one every key), so that a change in the machine during a walk meets them"
  echo "alike, and each takes its key on the CPU that the others have just used. A key is typed once"
  echo "the answer to the one before is complete: 5 ms without a byte (100 ms for the first screen). selfdoc writes"
  echo "each frame with one write and ends it with nothing in particular, so quiescence decides for both."
  echo "Bytes per key are averages over a walk, medians over the runs; latency is from the key written"
  echo "to the last byte of its frame, over every key of every run; start is from fork to the last"
  echo "byte of the first screen, over the walks, the idle waits and five starts alone in each run;"
  echo "CPU per key is user + system time of the whole session over its keys; wake-ups are the"
  echo "context switches of the process while nobody types; peak memory is"
  echo "the maximum resident set. The bound is the fewest bytes that the changed cells of each frame"
  echo "need (cheapest cursor moves, colour changes only where the colour changes, erase to end of"
  echo "line or in place, a blank of the text area or one terminal scroll where it pays), on each"
  echo "program's own screens; a frame sent in fewer bytes than its bound is reported under the table."
  echo "The floor is a program that only answers each key with one write (see below)."
  echo
  echo "Instructions (callgrind, stable where times are not), 742 lines:"
  echo
  echo "| program | instructions per key | instructions to start and quit |"
  echo "|---|---:|---:|"
  echo "| selfdoc | $(perkey 'manual-742$') |"
  echo "| less | $(perkey 'less ') |"
  echo "| most | $(perkey 'most ') |"
  echo
  echo "## Document sizes"
  echo
  echo "The same texts as above, in bytes: the text itself, the Linux document (\`selfdoc build\`:"
  echo "the viewer program, the image and the trailer), the DOS program (\`--dos\`) and the web page"
  echo "(\`--html\`)."
  echo
  echo "| document | text | Linux document | of it the viewer program | DOS program | web page |"
  echo "|---|---:|---:|---:|---:|---:|"
  viewer=$(sed -n 's/^const std::size_t binarySize = \([0-9]*\);/\1/p' "$BUILD/viewer_program/viewer_binary.cpp")
  for n in $(echo "${DOCS:-742,6000,65535}" | tr , ' '); do
    text="$work/manual-$n.txt"
    as="--format raw --no-wrap"  # as bench_terminal builds them
    dos=$("$SELFDOC" build "$text" $as --dos -o "$work/m$n.com" >/dev/null 2>&1 && stat -c %s "$work/m$n.com" ||
          echo "does not fit its 64 KB segment")
    web=$("$SELFDOC" build "$text" $as --html -o "$work/m$n.html" >/dev/null 2>&1 && stat -c %s "$work/m$n.html" || echo "—")
    echo "| $n lines | $(stat -c %s "$text") | $(stat -c %s "$work/manual-$n") | ${viewer:-—} | $dos | $web |"
  done
  if [ -f bench/NOTES.md ]; then echo; cat bench/NOTES.md; fi
  echo
  echo "## The document as a web page"
  echo
  cat "$work/web.md"
  echo
  echo "## The core on the emulated PC"
  echo
  echo "| operation | time (median of 5) | instructions (callgrind) |"
  echo "|---|---:|---:|"
  while IFS='|' read -r op n name; do
    time=$(grep "^\"$op""_median\"," "$work/core.csv" | awk -F, '{ printf "%.3g %s", $4, $5 }')
    echo "| $name | ${time:-—} | $(instructions "$op" "$n") |"
  done <<'LIST'
page-top|50|a page drawn into video memory, from line 0
page-end|20|a page drawn into video memory, the last of 65535 lines (the walk to it included)
find-nothing|3|a find through 65535 lines that finds nothing
repeat|50|a repeat of a find ("help number", found again and again)
expand|10000|expandRecord of one record (each record in turn)
LIST
  echo
  echo "## The builder"
  echo
  echo "| text | size | lines made | build time (median of 5) |"
  echo "|---|---:|---:|---:|"
  while IFS='|' read -r op name; do
    row=$(grep "^\"$op""_median\"," "$work/builder.csv")
    # name,iterations,real_time,cpu_time,time_unit,...,MB,lines (the counters last)
    echo "$row" | awk -F, -v name="$name" '{ printf "| %s | %.1f MB | %d | %.3g %s |\n", name, $(NF-1), $NF, $3, $5 }'
  done <<'LIST'
text-65535-lines|65535 lines of text, 80 columns, accents and a © in every tenth
text-wrapped-to-65535-rows|21845 lines of 230 columns, wrapped to three rows each
markdown-large|Markdown: headings, paragraphs, lists and code blocks
LIST
  echo
  echo "## A text too long for a document"
  echo
  SELFDOC="$SELFDOC" bench/too_long.sh || true
} >"$BUILD/bench-results.md"
cat "$BUILD/bench-results.md"
if [ "${UPDATE:-}" = 1 ]; then
  cp "$BUILD/bench-results.md" bench/RESULTS.md
  echo "bench: bench/RESULTS.md rewritten" >&2
else
  echo "bench: results in $BUILD/bench-results.md (make bench UPDATE=1 writes bench/RESULTS.md)" >&2
fi
