#!/bin/sh
# Builds every file of the viewer core as a freestanding object, as a build for
# real DOS would, and fails when the core needs anything of the hosted library:
#  - a header other than the core's own, core/services.hpp, <cstdint> and
#    <cstddef> included by a file of the project;
#  - a symbol the objects call but neither define nor get from the machine
#    services (dos::, bios::, mouse::, ports::, vram::, psp::, image::), apart
#    from memcpy, memmove, memset and memcmp, which a freestanding compiler
#    may emit on its own.
# Usage: freestanding_check.sh SOURCE_DIR [CXX]. Exit 77: nothing to check yet.
set -eu
src=${1:?usage: freestanding_check.sh SOURCE_DIR [CXX]}
cxx=${2:-c++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The core's folders, as every build reads them: cmake/core_folders.
folders=$(grep -v '^#' "$src/cmake/core_folders" | tr -d ' \t')
files=$(cd "$src" && for d in $folders; do ls "$d"/*.cpp 2>/dev/null; done || true)
if [ -z "$files" ]; then
  echo "freestanding check: no core sources under $src yet: skipped"
  exit 77
fi

status=0
for f in $files; do
  obj="$work/$(echo "$f" | tr / _).o"
  # -ffreestanding implies -fno-builtin: calls stay calls, so the symbol check
  # below sees every library routine the code asks for.
  if ! "$cxx" -std=c++20 -ffreestanding -fno-exceptions -fno-rtti -nostdlib \
       -fno-stack-protector -fno-threadsafe-statics -O2 -Wall -Wextra -Werror \
       -I "$src" -H -c "$src/$f" -o "$obj" 2>"$work/headers"; then
    echo "freestanding check: $f does not build freestanding:"
    grep -v '^\.' "$work/headers" | sed '/^Multiple include guards/,$d' || true
    status=1
    continue
  fi
  # -H lists each header with its depth as dots. A system header reached
  # directly from a project file must be one of the two allowed.
  awk -v file="$f" -v src="$src/" '
    /^\.+ / {
      depth = length($1); path = $2
      sub("^" src, "", path); sub("^\\./", "", path)
      project = (path !~ /^\//)
      parentProject = (depth == 1) ? 1 : isProject[depth - 1]
      isProject[depth] = project
      if (!project && parentProject && path !~ /\/(cstdint|cstddef)$/) {
        printf "freestanding check: %s includes %s\n", file, path; bad = 1
      }
    }
    END { exit bad }' "$work/headers" || status=1
done
[ $status -eq 0 ] || exit 1

nm -C --defined-only "$work"/*.o | awk 'NF >= 3 { $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
  | sort -u >"$work/defined"
nm -C --undefined-only "$work"/*.o | awk '$1 == "U" { $1 = ""; sub(/^ /, ""); print }' \
  | sort -u >"$work/undefined"
comm -23 "$work/undefined" "$work/defined" \
  | grep -Ev '^(dos|bios|mouse|ports|vram|psp|image)::' \
  | grep -Ev '^(memcpy|memmove|memset|memcmp)$' >"$work/foreign" || true
if [ -s "$work/foreign" ]; then
  echo "freestanding check: the core needs these from outside the machine services:"
  sed 's/^/  /' "$work/foreign"
  exit 1
fi
echo "freestanding check: $(echo "$files" | wc -w) core files build freestanding"
