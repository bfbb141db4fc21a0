#pragma once
// The program segment prefix and the document image the program file carries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/document/image_layout.hpp"

namespace pc {

constexpr std::size_t TAIL_OFFSET = 0x80;
constexpr std::size_t TAIL_MAX = 126;  // the length byte and the CR leave this many

struct ProgramPrefix {
    std::array<std::uint8_t, 256> bytes{};

    // The tail at 80h as DOS stores it: length byte, text, CR. A longer text
    // is cut, as COMMAND.COM cuts a command line.
    void setCommandTail(std::string_view tail);
};

struct ProgramImage {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t recordsOffset = layout::NATIVE_RECORDS_OFFSET;
};

}  // namespace pc
