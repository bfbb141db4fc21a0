#!/bin/sh
# Fails when the parts of the project stop forming a tree: when a file
# includes, or a CMake list compiles, adds, includes or links, something of a
# part that the table below does not let it use.
#  - source files (*.cpp *.hpp *.h *.c *.S): every #include "PATH";
#  - CMake lists (CMakeLists.txt, *.cmake): every ${CMAKE_SOURCE_DIR}/PATH,
#    every add_subdirectory, and every target_link_libraries between the
#    project's own targets (a target belongs to the folder that adds it).
# A CMake list may always reach into its own folder's subfolders: a folder
# builds what lies below it.
# Usage: tree_check.sh SOURCE_DIR
set -eu
src=${1:?usage: tree_check.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The parts, each with the parts it may use besides itself. A part is the
# longest folder of this table that holds a file; "X/*" is X and every part
# below it; "*" is everything; "." is the files at the top. A file in a
# folder of no part fails the check: a new folder takes its place here.
cat >"$work/table" <<'EOF'
.                       *
cmake                   core/*
core                    -
core/document           core
core/state              core core/document
core/console            core core/document core/state
core/screen             core core/document core/state core/console
core/search             core core/document core/state core/console core/screen
core/copies             core core/document core/state core/console core/screen
core/viewer             core/*
codec                   -
documentfile            core core/document cmake
platform/pc             core/* codec cmake
platform/host           core/* codec documentfile cmake
platform/host/printer   platform/host
platform/host/terminal  core/* codec platform/host
platform/host/tty       core/* codec platform/host platform/host/terminal platform/host/printer platform/pc
platform/host/script    core/* codec platform/host platform/pc
platform/dos            core/* cmake
platform/dosbox         core/* codec documentfile cmake platform/dos platform/pc platform/host platform/host/script
platform/web            core/* codec documentfile cmake
platform/win32          core/* codec documentfile cmake platform/pc platform/host platform/host/terminal platform/host/printer
platform/wine           core/* codec documentfile cmake platform/win32 platform/dosbox platform/host platform/host/terminal platform/host/script platform/pc
builder                 core/document codec documentfile
viewer_program          core/* codec documentfile platform/* cmake
app                     core/* codec documentfile platform/* builder viewer_program cmake
packaging               app man completions doc cmake
bench                   core/* codec documentfile platform/* builder viewer_program app cmake
fuzz                    core/* codec documentfile platform/* builder viewer_program app cmake scripts tests/support
tests                   *
tests/support           *
scripts                 -
man                     -
completions             -
doc                     -
EOF

# Every file of the project, with its path from the top: what git keeps and
# would keep (not the build folders it ignores), or else every file.
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
  git -C "$src" ls-files -co --exclude-standard
else
  (cd "$src" && find . \( -name .git -o -name node_modules \) -prune -o -type f -print | sed 's#^\./##')
fi | sort >"$work/files"

# Edges "FROM-FILE TARGET-PATH" from the sources' includes of project files.
{ grep -E '\.(cpp|hpp|h|c|S)$' "$work/files" || true; } | while read -r f; do
  [ -f "$src/$f" ] || continue
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$src/$f" \
    | while read -r target; do
        # Only paths from the top of the project: <...> headers and the
        # generated ones of the build directory are no part of the tree.
        first=${target%%/*}
        if [ "$first" != "$target" ] && [ -e "$src/$first" ]; then echo "$f $target"; fi
      done
done >"$work/edges"

# Edges from the CMake lists: paths, subdirectories and links.
grep -E '(^|/)CMakeLists\.txt$|\.cmake$' "$work/files" >"$work/lists" || true
while read -r f; do
  # One command a line, comments gone.
  { sed 's/#.*//' "$src/$f" | tr '\n' ' ' | sed 's/)/)\n/g'; echo; } | sed "s#^#$f #"
done <"$work/lists" >"$work/commands"
awk -v targets="$work/targets" -v links="$work/links" '
  function dir(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
  {
    file = $1; $1 = ""; cmd = $0
    here = dir(file)
    # ${CMAKE_SOURCE_DIR}/PATH anywhere in the command.
    rest = cmd
    while (match(rest, /\$\{CMAKE_SOURCE_DIR\}\/[A-Za-z0-9_.\/-]+/)) {
      print file, substr(rest, RSTART + 20, RLENGTH - 20)
      rest = substr(rest, RSTART + RLENGTH)
    }
    # add_subdirectory(DIR): relative to the list, unless from the top.
    if (match(cmd, /add_subdirectory[[:space:]]*\([[:space:]]*[^[:space:])]+/)) {
      d = substr(cmd, RSTART, RLENGTH); sub(/^add_subdirectory[[:space:]]*\([[:space:]]*/, "", d)
      if (d !~ /^\$/) print file, (here == "." ? d : here "/" d)
    }
    # Targets of the project: add_library/add_executable(NAME ...).
    if (match(cmd, /add_(library|executable)[[:space:]]*\([[:space:]]*[A-Za-z0-9_]+/)) {
      t = substr(cmd, RSTART, RLENGTH); sub(/^add_(library|executable)[[:space:]]*\([[:space:]]*/, "", t)
      print t, file > targets
    }
    if (match(cmd, /target_link_libraries[[:space:]]*\(.*/)) {
      l = substr(cmd, RSTART, RLENGTH); sub(/^target_link_libraries[[:space:]]*\(/, "", l)
      gsub(/[$<>,:;()"]/, " ", l)
      print l > links
    }
  }' "$work/commands" >>"$work/edges"
touch "$work/targets" "$work/links"
# A link from target A to target B is an edge from A's list to B's list.
awk 'NR == FNR { where[$1] = $2; next }
     ($1 in where) { for (i = 2; i <= NF; i++) if ($i in where) print where[$1], where[$i] }' \
  "$work/targets" "$work/links" >>"$work/edges"

# Each edge against the table.
awk '
  function partOf(path,    best, p) {
    best = "."
    for (p in uses) if (p != "." && (path == p || index(path, p "/") == 1) && length(p) > length(best)) best = p
    return best
  }
  function allowed(from, to,    n, i, list, u) {
    if (from == to) return 1
    n = split(uses[from], list, " ")
    for (i = 1; i <= n; i++) {
      u = list[i]
      if (u == "*" || u == to) return 1
      if (u ~ /\/\*$/) { u = substr(u, 1, length(u) - 2); if (to == u || index(to, u "/") == 1) return 1 }
    }
    return 0
  }
  FILENAME == ARGV[1] { p = $1; $1 = ""; sub(/^ +/, ""); uses[p] = $0; next }
  {
    file = $1; target = $2
    from = partOf(file); to = partOf(target)
    if (from == "." && file !~ /\//) next
    if (from == "." || (to == "." && target ~ /\//)) {
      printf "tree check: %s uses %s: a folder of neither is in the table\n", file, target; bad = 1; next
    }
    isList = (file ~ /(^|\/)CMakeLists\.txt$|\.cmake$/)
    folder = file; sub(/\/?[^\/]*$/, "", folder)
    if (isList && folder != "" && index(target, folder "/") == 1) next
    if (!allowed(from, to)) {
      printf "tree check: %s uses %s: %s may not use %s\n", file, target, from, to; bad = 1
    }
  }
  END { exit bad }' "$work/table" "$work/edges" && status=0 || status=1
[ $status -eq 0 ] || exit 1
echo "tree check: $(wc -l <"$work/edges") uses, all down the tree"
