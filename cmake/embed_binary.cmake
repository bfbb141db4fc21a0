# Writes OUTPUT, a C++ source holding the bytes of INPUT as NAMESPACE::binary
# and NAMESPACE::binarySize, declared in HEADER: how `selfdoc` carries the
# viewers it writes into documents. Without INPUT the binary is empty.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAMESPACE=dosviewer
#         -DHEADER=platform/dos/viewer_binary.hpp -P embed_binary.cmake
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
"// Generated from a linked viewer; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

const std::uint8_t binary[] = {
${bytes}0};
const std::size_t binarySize = ${size};

}  // namespace ${NAMESPACE}
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
