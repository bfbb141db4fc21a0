#pragma once
// The help box of the keys, shown over the page until Esc.
#include <cstdint>

namespace core {

constexpr std::uint16_t HELP_BOX_LENGTH = 656;
extern const std::uint8_t HELP_BOX_TEXT[HELP_BOX_LENGTH];

void showHelp();

}  // namespace core
