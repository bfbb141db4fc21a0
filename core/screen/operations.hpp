#pragma once
// Small screen operations that many commands share.
#include <cstdint>

namespace core {

void clearTextRows();
void waitForRetrace();
void setCursor(std::uint8_t row, std::uint8_t col);
void writeStdout(const std::uint8_t* bytes, std::uint16_t length);
std::uint16_t rowOffset(std::uint8_t row);

}  // namespace core
