# Writes OUTPUT, a C++ source holding the bytes of INPUT as NAMESPACE::binary
# (default: the DOS viewer of platform/dos/viewer_binary.hpp), declared in
# HEADER. Without INPUT the program is empty.
if(NOT DEFINED NAMESPACE)
  set(NAMESPACE dosviewer)
  set(HEADER platform/dos/viewer_binary.hpp)
endif()
set(bytes "")
set(size 0)
if(DEFINED INPUT)
  file(READ ${INPUT} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 row)
  string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
endif()
file(WRITE ${OUTPUT}.tmp
"// Generated from a linked DOS program; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

const std::uint8_t binary[] = {
${bytes}0};
const std::size_t binarySize = ${size};

}  // namespace ${NAMESPACE}
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
