#pragma once
// The files the program creates (the text copy): in the current folder only,
// never over a file that is there already (DOS's create new file: the name
// is then taken, dos::FILE_EXISTS), and in the form a Windows editor
// reads: UTF-8 with a byte order mark, each line readable as on Linux
// (codec/readable_text.hpp), ended by CR LF.
#include <cstdint>

namespace win32 {

bool createTextFile(const char* name, std::uint16_t& handle, std::uint16_t& error);
bool writeTextFile(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written);
void closeTextFile(std::uint16_t handle);

}  // namespace win32
