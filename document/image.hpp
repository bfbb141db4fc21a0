#pragma once
// The document header of the image: line count, colours, the three attribute
// toggles and the name of the text copy file.
#include <cstdint>

// Line numbers are counted from 0. Arithmetic on them is done in 32 bits, so a
// document of more than 32767 lines pages as a shorter one does.
using LineNumber = std::int32_t;

struct AttrToggle {
    std::uint8_t toggleAttr;  // the attribute of a run
    std::uint8_t toggleCode;  // the content byte that opens and closes the run
};

struct DocumentImage {
    std::uint16_t lineCount;
    std::uint8_t normalAttr;
    std::uint8_t statusAttr;
    AttrToggle toggles[3];
    const char* cloneFileName;  // ended by 00h, at most 10 characters
};

// Image offsets of the header fields.
constexpr std::uint16_t LINE_COUNT_OFFSET = 0x03;
constexpr std::uint16_t NORMAL_ATTR_OFFSET = 0x05;
constexpr std::uint16_t STATUS_ATTR_OFFSET = 0x06;
constexpr std::uint16_t TOGGLES_OFFSET = 0x07;
constexpr std::uint16_t CLONE_NAME_OFFSET = 0x1F;
constexpr std::uint16_t CLONE_NAME_SIZE = 11;

extern DocumentImage document;

// Reads the header fields from the image (image::header()) into `document`.
void loadDocumentHeader();
