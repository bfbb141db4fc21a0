# Writes OUTPUT, a C++ file that defines app::DEMO_TEXT and app::DEMO_TEXT_SIZE
# holding the bytes of INPUT. Run as: cmake -DINPUT=... -DOUTPUT=... -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from app/demo.md by app/embed_text.cmake; do not edit.\n"
  "#include \"app/demo_document.hpp\"\n\n"
  "namespace app {\n\n"
  "const std::uint8_t DEMO_TEXT[] = {\n${bytes}0x00};\n"
  "const std::size_t DEMO_TEXT_SIZE = ${size};\n\n"
  "}  // namespace app\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
