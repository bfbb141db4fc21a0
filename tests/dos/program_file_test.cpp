// The DOS program file: its MZ header, the image with the header fields and
// the records behind the viewer, the limit of the segment, and reading it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/document_file.hpp"
#include "app/dos_program.hpp"
#include "platform/dos/viewer_binary.hpp"
#include "tests/support/documents.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian word, so the bytes 00h 01h give 0100h. Both `at` and `at + 1` must lie
// inside `b`.
unsigned word(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// The attributes and codes all differ from one another, so a field copied to the wrong place shows
// up in the comparison with the native image.
documentfile::ImageHeader customHeader() {
    documentfile::ImageHeader h;
    h.normalAttr = 0x17;
    h.statusAttr = 0x70;
    h.toggleAttr[0] = 0x1A;
    h.toggleCode[0] = 0xF0;
    h.toggleAttr[1] = 0x1D;
    h.toggleCode[1] = 0xF1;
    h.toggleAttr[2] = 0x13;
    h.toggleCode[2] = 0xF2;
    h.cloneFileName = "MANUAL.DOC";
    return h;
}

// Checks the file by fixed offsets, first the MZ header in file positions, then the image in
// positions counted from 40h.
TEST(DosProgramFile, HeaderFieldsAndRecordsWhereDosAndTheViewerExpectThem) {
    const Bytes native = testdoc::numbered(300, customHeader());
    const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(native);
    ASSERT_TRUE(program.ok()) << program.error();
    const Bytes& f = program.value();
    const std::size_t viewer = dosviewer::binarySize;
    const std::size_t records = native.size() - layout::NATIVE_RECORDS_OFFSET;
    ASSERT_EQ(f.size(), 0x40 + viewer + records);

    // The MZ header.
    EXPECT_EQ(f[0], 'M');
    EXPECT_EQ(f[1], 'Z');
    // Bytes used in the last 512-byte page, and below it the pages rounded up: a file of 1000
    // bytes has 488 and 2, one of 1024 has 0 and 2.
    EXPECT_EQ(word(f, 0x02), f.size() % 512);
    EXPECT_EQ(word(f, 0x04), (f.size() + 511) / 512);
    EXPECT_EQ(word(f, 0x06), 0u);
    // The header's size in paragraphs of 16 bytes: 4 * 16 = 40h, where the image starts.
    EXPECT_EQ(word(f, 0x08), 4u);
    // An image of 40000 bytes takes 2500 paragraphs, which with the 16 of the program prefix
    // leaves 1580 to ask for.
    const std::size_t imageParagraphs = (f.size() - 0x40 + 15) / 16;
    EXPECT_EQ(0x10 + imageParagraphs + word(f, 0x0A), 0x1000u) << "prefix + image + extra = 64 KB";
    // FFF0h as SS and CS is minus 10h paragraphs, which moves both segments back from the image
    // onto the program prefix. Offset 100h is then the first byte of the image, and code and stack
    // share one segment, as in a .COM program.
    const unsigned rest[][2] = {{0x0C, 0xFFFF}, {0x0E, 0xFFF0}, {0x10, 0xFFFE}, {0x12, 0},
                                {0x14, 0x0100}, {0x16, 0xFFF0}, {0x18, 0x0040}, {0x1A, 0}};
    for (const auto& [at, value] : rest) EXPECT_EQ(word(f, at), value) << "MZ field at " << at;
    for (std::size_t at = 0x1C; at < 0x40; ++at) EXPECT_EQ(f[at], 0) << "MZ byte " << at;

    // The image: the near jump, the header fields as the native image has them,
    // "SD" and the records' offset, the viewer, the records to the end.
    const Bytes image(f.begin() + 0x40, f.end());
    EXPECT_EQ(image[0], 0xE9);
    // A near jump counts from the instruction after it, hence the 3 added to its distance.
    EXPECT_LT(3 + word(image, 1), viewer) << "the jump lands in the viewer";
    for (std::size_t at = 3; at < 0x0D; ++at) EXPECT_EQ(image[at], native[at]) << "field at " << at;
    for (std::size_t at = 0x1F; at < 0x2A; ++at) EXPECT_EQ(image[at], native[at]) << "name at " << at;
    EXPECT_EQ(image[0x0D], 'S');
    EXPECT_EQ(image[0x0E], 'D');
    // An offset within the image; the 40h bytes of the MZ header are not counted.
    EXPECT_EQ(word(image, 0x0F), viewer);
    for (std::size_t at = 0x11; at < 0x1F; ++at) EXPECT_EQ(image[at], 0) << "unread byte " << at;
    // The first 2Ah bytes are left out because the header fields checked above take the place of
    // the viewer's own bytes there.
    EXPECT_TRUE(std::equal(image.begin() + 0x2A, image.begin() + viewer, dosviewer::binary + 0x2A));
    EXPECT_TRUE(std::equal(image.begin() + viewer, image.end(), native.begin() + layout::NATIVE_RECORDS_OFFSET));
}

TEST(DosProgramFile, ReadBackAsOurOwnDosForm) {
    const Bytes native = testdoc::numbered(40, customHeader());
    const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(native);
    ASSERT_TRUE(program.ok()) << program.error();
    const documentfile::LoadedDocument loaded = app::parseDocument(program.value());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().form, documentfile::DocumentForm::dosOwn);
    EXPECT_EQ(loaded.value().recordsOffset, dosviewer::binarySize);
    // The parser drops the MZ header, so recordsOffset can index the image directly.
    EXPECT_EQ(loaded.value().image, Bytes(program.value().begin() + 0x40, program.value().end()));
}

// Records that take exactly `bytes`, length bytes included.
std::vector<documentfile::Record> recordsTaking(std::size_t bytes) {
    // A full record is 128 characters and its length byte. 300 bytes make two of these (258) and
    // one of 41 characters (42); a remainder of 1 makes an empty record.
    std::vector<documentfile::Record> records(bytes / 129, documentfile::Record(128, 'x'));
    if (bytes % 129 != 0) records.push_back(documentfile::Record(bytes % 129 - 1, 'y'));
    return records;
}

// Pins the limit from both sides, so that neither a lost byte of room nor an overrun of one goes
// unnoticed.
TEST(DosProgramFile, TheLargestDocumentFitsAndOneByteMoreIsRefused) {
    const std::size_t room = dosprogram::imageLimit() - dosviewer::binarySize;
    ASSERT_GT(room, 40000u) << "the viewer leaves too little room for documents";
    std::vector<documentfile::Record> records = recordsTaking(room);
    const dosprogram::ProgramFile full = dosprogram::makeProgramFile({}, records);
    ASSERT_TRUE(full.ok()) << full.error();
    EXPECT_EQ(full.value().size(), 0x40 + dosprogram::imageLimit());

    // An empty record is the smallest thing that can be added, as only its length byte takes room.
    records.push_back(documentfile::Record());  // one length byte more
    const dosprogram::ProgramFile over = dosprogram::makeProgramFile({}, records);
    ASSERT_FALSE(over.ok());
    // The message has to name both the size needed and the room there is.
    EXPECT_NE(over.error().find(std::to_string(room + 1)), std::string::npos) << over.error();
    EXPECT_NE(over.error().find(std::to_string(room)), std::string::npos) << over.error();
}

}  // namespace
