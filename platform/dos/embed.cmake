# Writes OUTPUT, a C++ source holding the bytes of INPUT as the DOS viewer
# (platform/dos/viewer_binary.hpp). Without INPUT the viewer is empty.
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
"// Generated from the linked DOS viewer; do not edit.
#include \"platform/dos/viewer_binary.hpp\"

namespace dosviewer {

const std::uint8_t binary[] = {
${bytes}0};
const std::size_t binarySize = ${size};

}  // namespace dosviewer
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
