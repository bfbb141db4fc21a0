#pragma once
// The status line on row 24: the key summary, or the prompt of pause mode.
#include <cstdint>

namespace core {

constexpr std::uint16_t STATUS_TEXT_LENGTH = 79;
extern const std::uint8_t STATUS_TEXT[STATUS_TEXT_LENGTH];
extern const std::uint8_t PAUSE_STATUS_TEXT[STATUS_TEXT_LENGTH];

void writeStatusString(const std::uint8_t* text);
void showStatusLine();       // then parks the cursor at 24,34
void showFirstStatusLine();  // leaves the cursor at 24,78

}  // namespace core
