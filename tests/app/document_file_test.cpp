/*
 * Checks how a file's bytes are recognised as a document and where its image and records are
 * found. Small files are made in memory in the trailer form and in both DOS layouts, then parsed;
 * the form, image and records offset must match what went in. Files that are no document must each
 * give their exact message.
 */
#include "app/document_file.hpp"

#include <gtest/gtest.h>

#include "app/plain_text.hpp"
#include "tests/app/dos_program.hpp"
#include "tests/support/documents.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(DocumentFile, TrailerFormGivesTheImageBehindTheExecutable) {
    const Bytes image = testdoc::image({"a\tb", "c"});
    // The seven bytes stand for a viewer of any length: the image is found from the trailer at the
    // end, not from what lies in front.
    const Bytes executable = {0x7F, 'E', 'L', 'F', 1, 2, 3};
    const Bytes file = concat({executable, image, documentfile::trailerFor(image.size())});
    const documentfile::LoadedDocument loaded = app::parseDocument(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().form, documentfile::DocumentForm::selfDisplaying);
    EXPECT_EQ(loaded.value().image, image);
    EXPECT_EQ(loaded.value().recordsOffset, 0x2Au);
    EXPECT_EQ(app::executableLength(file), executable.size());
    // Without a trailer the whole file counts as the executable.
    EXPECT_EQ(app::executableLength(executable), executable.size());
}

TEST(DocumentFile, DosProgramOfTheOriginalLayout) {
    const Bytes native = testdoc::image({"first\tline", "\xE0run\xE0", ""});
    const documentfile::LoadedDocument loaded = app::parseDocument(dosfile::dosProgram(native, 0xFD3, false));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().form, documentfile::DocumentForm::dosOriginal);
    EXPECT_EQ(loaded.value().recordsOffset, 0xFD3u);
    // Each record is a length byte and its content: 1 + 10 for the first line, whose tab is one
    // byte, 1 + 5 for the second, and 1 for the empty one.
    EXPECT_EQ(loaded.value().image.size(), 0xFD3u + 11 + 6 + 1);
    const Bytes text = app::plainTextCopy(loaded.value().image, loaded.value().recordsOffset);
    // The tab becomes eight spaces wherever it stands, not a move to the next tab stop. Toggle
    // codes stay in the copy, and the empty record gives a bare CR LF.
    const std::string expected = "first        line\r\n\xE0run\xE0\r\n\r\n";
    EXPECT_EQ(std::string(text.begin(), text.end()), expected);
}

TEST(DocumentFile, OwnDosProgramNamesItsRecordsOffset) {
    const Bytes native = testdoc::image({"x"});
    // An offset other than FD3h shows that it is read from the file: the mark "SD" is followed by
    // 34h 12h, low byte first.
    const documentfile::LoadedDocument loaded = app::parseDocument(dosfile::dosProgram(native, 0x1234, true));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().form, documentfile::DocumentForm::dosOwn);
    EXPECT_EQ(loaded.value().recordsOffset, 0x1234u);
}

TEST(DocumentFile, OtherFilesAreRefusedClearly) {
    const Bytes image = testdoc::image({"x"});
    // The image of "x" is 42 bytes of header, a length byte and one character, 44 in all; the
    // trailer claims 45.
    Bytes longTrailer = concat({image, documentfile::trailerFor(image.size() + 1)});
    Bytes dirtyTrailer = concat({image, documentfile::trailerFor(image.size())});
    dirtyTrailer.back() = 1;
    Bytes otherExe = dosfile::dosProgram(image, 0xFD3, false);
    // Byte 8 of the MZ header counts paragraphs of 16 bytes, so 20h claims a header of 512 bytes
    // instead of 64.
    otherExe[0x08] = 0x20;
    struct Case {
        Bytes file;
        std::string error;
    } cases[] = {
        {{}, "an empty file, not a document"},
        {{'h', 'e', 'l', 'l', 'o', '\n'}, "not a document: no selfdoc trailer at its end, no DOS program header and no web page at its start"},
        {longTrailer, "the selfdoc trailer gives an image of 45 bytes, more than the 44 bytes in front of it"},
        {dirtyTrailer, "the selfdoc trailer is damaged: its last 4 bytes are not 0"},
        {{'M', 'Z', 0, 0}, "a DOS program file too short for its 64-byte header"},
        {otherExe, "a DOS program file with a header of 32 paragraphs; a document's header is 4 paragraphs (64 bytes)"},
    };
    for (const Case& c : cases) {
        const documentfile::LoadedDocument loaded = app::parseDocument(c.file);
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), c.error);
    }
}

}  // namespace
