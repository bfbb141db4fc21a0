#pragma once
// The plain text copy of the document (Alt-F).
#include <cstdint>

extern std::uint16_t copyHandle;

void copyToFile();
