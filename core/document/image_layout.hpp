#pragma once
// The document image, as the viewer reads it and every writer and checker of
// it must agree: the header fields, the line records, the DOS program file
// around an image, and the limits the viewer relies on. Nothing else in the
// tree spells out these numbers.
#include <cstdint>

namespace layout {

// Bytes 0-2: a near jump (DOS program) or zero (native image).
constexpr std::uint16_t LINE_COUNT_OFFSET = 0x03;  // u16 LE
constexpr std::uint16_t NORMAL_ATTR_OFFSET = 0x05;
constexpr std::uint16_t STATUS_ATTR_OFFSET = 0x06;
constexpr std::uint16_t TOGGLES_OFFSET = 0x07;  // three pairs: attribute, code
constexpr std::uint16_t TOGGLE_COUNT = 3;
constexpr std::uint16_t TOGGLE_SIZE = 2;
constexpr std::uint16_t toggleAttrOffset(int toggle) { return TOGGLES_OFFSET + TOGGLE_SIZE * toggle; }
constexpr std::uint16_t toggleCodeOffset(int toggle) { return toggleAttrOffset(toggle) + 1; }
constexpr std::uint16_t COPY_NAME_OFFSET = 0x1F;
constexpr std::uint16_t COPY_NAME_SIZE = 11;     // the name and its ending 00h
constexpr std::uint16_t COPY_NAME_LONGEST = 10;  // characters of the name itself

// The line count as the header stores it, low byte first.
constexpr std::uint16_t lineCountOf(const std::uint8_t* header) {
    return static_cast<std::uint16_t>(header[LINE_COUNT_OFFSET] | header[LINE_COUNT_OFFSET + 1] << 8);
}

// A native image: the line records directly behind the header.
constexpr std::uint16_t NATIVE_RECORDS_OFFSET = 0x2A;

// A record is a length byte and that many content bytes; its expansion (each
// tab eight blanks) must fit the viewer's expansion buffer, which the viewer
// does not check for itself.
constexpr std::uint16_t RECORD_LONGEST = 255;
constexpr std::uint16_t TAB_WIDTH = 8;
constexpr std::uint16_t EXPANSION_LIMIT = 128;
constexpr std::uint32_t LINE_COUNT_LARGEST = 0xFFFF;
// A record holding one of these bytes is the section F2 or F3 jumps to.
constexpr std::uint8_t F2_MARK = 0x00;
constexpr std::uint8_t F3_MARK = 0xFF;

// A DOS program file: an MZ header, then the image DOS loads at offset 100h.
// The original generator's images have their records behind the DOS viewer's
// code at FD3h; ours mark themselves with "SD" in bytes the viewer never reads
// and say where their records start.
constexpr std::uint16_t MZ_HEADER_SIZE = 0x40;
constexpr std::uint16_t DOS_RECORDS_OFFSET = 0xFD3;
constexpr std::uint16_t OWN_MARK_OFFSET = 0x0D;            // "SD"
constexpr std::uint16_t OWN_RECORDS_OFFSET_FIELD = 0x0F;   // u16 LE
// In the DOS viewer as built, before a document fills it in: how far the
// image may reach, records included, as an image offset (u16 LE).
constexpr std::uint16_t DOS_IMAGE_LIMIT_FIELD = 0x11;

}  // namespace layout
