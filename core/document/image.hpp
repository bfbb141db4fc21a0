#pragma once
// The document header of the image: line count, colours, the three attribute
// toggles and the name of the text copy file.
#include <cstdint>

#include "core/document/image_layout.hpp"

namespace core {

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
    AttrToggle toggles[layout::TOGGLE_COUNT];
    const char* cloneFileName;  // ended by 00h, at most 10 characters
};

extern DocumentImage document;

// Reads the header fields from the image (image::header()) into `document`.
void loadDocumentHeader();

}  // namespace core
