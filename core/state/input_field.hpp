#pragma once
// The entry fields of the page jump and the find prompt: what they hold.
#include <cstdint>

namespace core {

constexpr std::uint8_t FIELD_BUFFER_SIZE = 12;

struct InputField {
    std::uint8_t capacity;
    std::uint8_t length;  // characters in buffer when the last entry ended
    std::uint8_t buffer[FIELD_BUFFER_SIZE];
    std::uint8_t lowest;   // compared as a signed byte
    std::uint8_t highest;  // compared as an unsigned byte
};

// Empty; the page number takes 3 digits, the pattern 12 characters 20h-80h.
constexpr InputField PAGE_FIELD_AT_START{3, 0, {}, 0x30, 0x39};
constexpr InputField FIND_FIELD_AT_START{FIELD_BUFFER_SIZE, 0, {}, 0x20, 0x80};

extern InputField pageField;
extern InputField findField;

}  // namespace core
