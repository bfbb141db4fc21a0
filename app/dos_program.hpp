#pragma once
// The DOS program file of a document: a 64-byte MZ header, then the image DOS
// loads at offset 100h of one 64 KB segment: the DOS viewer with the header
// fields filled in, and the line records directly behind it to the end of the file.
// Image offsets 0Dh-0Eh hold "SD" and 0Fh-10h the records' image offset (LE),
// so that selfdoc can find the records again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/image_encoder.hpp"
#include "documentfile/result.hpp"
#include "core/document/image_layout.hpp"

namespace dosprogram {

constexpr std::uint16_t SEGMENT_PARAGRAPHS = 0x1000;  // 64 KB
constexpr std::uint16_t PSP_PARAGRAPHS = 0x10;

using ProgramFile = documentfile::Result<std::vector<std::uint8_t>>;  // the file's bytes

// Whether this selfdoc carries the DOS viewer.
bool viewerAvailable();
// How many bytes the image may have, records included, in this viewer.
std::size_t imageLimit();

// The program file for these header fields and records; refused, with the
// size and the limit named, when the image does not fit its segment.
ProgramFile makeProgramFile(const documentfile::ImageHeader& header, const std::vector<documentfile::Record>& records);

// The same from a native image (header fields at 3-29h, records from 2Ah on),
// as documentfile::encodeImage makes it.
ProgramFile programFromNativeImage(const std::vector<std::uint8_t>& nativeImage);

// The 64-byte MZ header of a program file whose image has `imageSize` bytes.
std::vector<std::uint8_t> mzHeader(std::size_t imageSize);

}  // namespace dosprogram
