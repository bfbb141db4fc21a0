#include "documentfile/image_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/document/records.hpp"
#include "tests/pc/test_host.hpp"
#include "tests/support/documents.hpp"

namespace {

using Image = std::vector<std::uint8_t>;

Image withLineCount(Image image, unsigned count) {
    image[3] = static_cast<std::uint8_t>(count);
    image[4] = static_cast<std::uint8_t>(count >> 8);
    return image;
}

Image truncated(Image image, std::size_t drop) {
    image.resize(image.size() - drop);
    return image;
}

Image appended(Image image, std::initializer_list<std::uint8_t> extra) {
    image.insert(image.end(), extra);
    return image;
}

Image withoutNameEnd(Image image) {
    for (int i = 0x1F; i < 0x2A; ++i) image[i] = 'A';
    return image;
}

// An image read a piece at a time, as the viewer program reads a long one
// from its file; `failAt`, when inside the image, is where reads stop working.
struct PieceSource {
    const Image* image;
    std::size_t failAt = SIZE_MAX;
    std::size_t reads = 0;

    static bool read(std::uint8_t* into, std::size_t count, std::size_t offset, void* context) {
        auto* source = static_cast<PieceSource*>(context);
        ++source->reads;
        if (offset + count > source->failAt || offset + count > source->image->size()) return false;
        std::copy_n(source->image->data() + offset, count, into);
        return true;
    }
};

// The verdict on an image in memory, which the check of the same image read
// in pieces must give word for word.
documentfile::Status checked(const Image& image, std::size_t recordsOffset) {
    const documentfile::Status whole = documentfile::checkImage(image, recordsOffset);
    PieceSource source{&image};
    const documentfile::Status pieces =
        documentfile::checkImage(documentfile::ImageSource{PieceSource::read, &source}, image.size(), recordsOffset);
    EXPECT_EQ(pieces.ok(), whole.ok());
    if (!whole.ok() && !pieces.ok()) {
        EXPECT_EQ(pieces.error(), whole.error());
    }
    return whole;
}

TEST(ImageCheck, SoundImagesPass) {
    const Image limits = testdoc::image({"", std::string(16, '\t'), std::string(128, 'x'),
                                         std::string(120, '\t').substr(0, 8) + std::string(64, 'y'),
                                         std::string("\xE0" "a\xE0\x00\xFF\x0C", 6)});
    EXPECT_TRUE(checked(limits, 0x2A).ok()) << checked(limits, 0x2A).error();
    EXPECT_TRUE(checked(testdoc::numbered(1), 0x2A).ok());
}

TEST(ImageCheck, DamagedImagesAreToldInOneLine) {
    const Image three = testdoc::image({"one", "two", "three"});
    struct Case {
        const char* what;
        Image image;
        std::size_t recordsOffset;
        std::string problem;
    } cases[] = {
        {"no line", withLineCount(three, 0), 0x2A, "the line count is 0; a document has at least one line"},
        {"count too high", withLineCount(three, 4), 0x2A, "the line count is 4 but the image ends after 3 records"},
        {"count too low", withLineCount(three, 2), 0x2A, "6 bytes follow the last of the 2 records the line count gives"},
        {"last record cut", truncated(three, 2), 0x2A, "record 3 holds 5 bytes but the image ends after 3"},
        {"trailing byte", appended(three, {0x00}), 0x2A, "1 byte follows the last of the 3 records the line count gives"},
        {"header cut", Image(three.begin(), three.begin() + 0x20), 0x2A,
         "the image is 32 bytes long and ends before its records start at image offset 2Ah"},
        {"records inside the header", three, 0x10, "the records start at image offset 10h, inside the header"},
        {"name without end", withoutNameEnd(three), 0x2A, "the copy file name is not ended by 00h within its 11 bytes"},
        {"tabs past 128", testdoc::image({"ok", std::string(16, '\t') + "x"}), 0x2A,
         "record 2 expands to 129 bytes; the limit is 128"},
        {"long record", testdoc::image({std::string(131, 'x')}), 0x2A, "record 1 expands to 131 bytes; the limit is 128"},
        {"records far behind", three, 0x1000, "the image is 56 bytes long and ends before its records start at image offset 1000h"},
    };
    for (const Case& c : cases) {
        const documentfile::Status check = checked(c.image, c.recordsOffset);
        EXPECT_FALSE(check.ok()) << c.what;
        EXPECT_EQ(check.error(), c.problem) << c.what;
        EXPECT_EQ(check.error().find('\n'), std::string::npos) << c.what;
    }
}

// Tabs are counted for a stretch of the image at a time: a record past the
// limit is found wherever it lies against the stretches, and records whose
// neighbours are thick with tabs still pass when they themselves fit.
TEST(ImageCheck, TabsAreCountedForEachRecordWhereverItLies) {
    const std::string plain(40, 'x');
    const std::string fits = std::string(15, '\t') + "ab";     // expands to 122
    const std::string atLimit = std::string(16, '\t');         // 128
    const std::string over = std::string(16, '\t') + "x";      // 129
    const std::string longOver = std::string(2, '\t') + std::string(115, 'y');  // 131
    // Around a stretch's end, and around the end of the first piece read.
    std::vector<std::size_t> places;
    for (std::size_t at = 380; at <= 430; ++at) places.push_back(at);
    for (std::size_t at = documentfile::READ_PIECE / 41 - 8; at <= documentfile::READ_PIECE / 41 + 8; ++at) places.push_back(at);
    // Records past the first piece too, whatever its size.
    const std::size_t count = documentfile::READ_PIECE / 41 + 400;
    for (std::size_t at : places) {
        std::vector<std::string> lines(count, plain);
        for (std::size_t i = at - 5; i < at + 5; ++i) lines[i] = fits;
        lines[at] = atLimit;
        EXPECT_TRUE(checked(testdoc::image(lines), 0x2A).ok()) << at;
        for (const std::string& bad : {over, longOver}) {
            lines[at] = bad;
            const std::string expected = "record " + std::to_string(at + 1) + " expands to " +
                                         std::to_string(bad == over ? 129 : 131) + " bytes; the limit is 128";
            EXPECT_EQ(checked(testdoc::image(lines), 0x2A).error(), expected) << at;
        }
    }
    // The last record, in the image's last few bytes.
    for (const std::string& last : {atLimit, over, std::string(17, '\t')}) {
        const documentfile::Status check = checked(testdoc::image({plain, plain, last}), 0x2A);
        EXPECT_EQ(check.ok(), last == atLimit) << last.size();
    }
}

// Records of every length, so that the pieces of a read image end inside
// records, at their length bytes and between them.
std::vector<std::string> everyLength(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(std::string(static_cast<std::size_t>(i * 37 % 129), 'x'));
    return lines;
}

TEST(ImageCheck, AnImageReadInPiecesIsCheckedAcrossThem) {
    std::vector<std::string> lines = everyLength(4000);
    const Image image = testdoc::image(lines);
    PieceSource source{&image};
    EXPECT_TRUE(documentfile::checkImage(documentfile::ImageSource{PieceSource::read, &source}, image.size(), 0x2A).ok());
    EXPECT_GT(source.reads, image.size() / documentfile::READ_PIECE);
    // Damage in a later piece is found there, and so are the image's ends.
    lines[3500] = std::string(17, '\t');
    EXPECT_EQ(checked(testdoc::image(lines), 0x2A).error(), "record 3501 expands to 136 bytes; the limit is 128");
    lines[3500] = "";
    EXPECT_FALSE(checked(truncated(testdoc::image(lines), 1), 0x2A).ok());
    EXPECT_FALSE(checked(appended(testdoc::image(lines), {0x00}), 0x2A).ok());
    EXPECT_FALSE(checked(withLineCount(testdoc::image(lines), 3999), 0x2A).ok());
}

TEST(ImageCheck, AnImageThatCannotBeReadIsRefusedWithWhere) {
    const Image image = testdoc::image(everyLength(4000));
    for (std::size_t failAt : {std::size_t{0}, image.size() / 2, image.size() - 1}) {
        PieceSource source{&image, failAt};
        const documentfile::Status check = documentfile::checkImage(documentfile::ImageSource{PieceSource::read, &source}, image.size(), 0x2A);
        ASSERT_FALSE(check.ok()) << failAt;
        EXPECT_EQ(check.error().rfind("the image cannot be read at image offset ", 0), 0u) << check.error();
    }
}

// What a passing check leaves behind: the record table the viewer would
// learn by walking, the same whether the image was in memory or read.
TEST(ImageCheckOutputs, TheTableIsTheWalkedOne) {
    std::vector<std::string> lines;
    for (int i = 0; i < 30000; ++i) lines.push_back(std::string(static_cast<std::size_t>(i % 90), 'x'));
    const Image image = testdoc::image(lines);
    static core::RecordTable checked, read;
    ASSERT_TRUE(documentfile::checkImage(image.data(), image.size(), 0x2A, &checked).ok());
    PieceSource source{&image};
    ASSERT_TRUE(documentfile::checkImage(documentfile::ImageSource{PieceSource::read, &source}, image.size(), 0x2A, &read).ok());
    EXPECT_EQ(read.shift, checked.shift);
    ASSERT_EQ(read.known, checked.known);
    for (std::uint16_t k = 0; k < checked.known; ++k) EXPECT_EQ(read.offsets[k], checked.offsets[k]) << k;

    pc::Machine machine;
    pctest::TestHost host;
    pc::Attach attach(machine, host);
    machine.setImage(image.data(), image.size(), 0x2A);
    core::loadDocumentHeader();
    core::resetRecordTable();
    (void)core::seekRecord(30000);  // the table learns every entry on the way
    EXPECT_EQ(checked.firstRecord, core::recordTable.firstRecord);
    EXPECT_EQ(checked.shift, core::recordTable.shift);
    ASSERT_EQ(checked.known, core::recordTable.known);
    for (std::uint16_t k = 0; k < checked.known; ++k) EXPECT_EQ(checked.offsets[k], core::recordTable.offsets[k]) << k;

    // Offered to the next reset, it is taken for this image only.
    core::offerRecordTable(&checked);
    core::resetRecordTable();
    EXPECT_EQ(core::recordTable.known, checked.known);
    const Image other = testdoc::image(lines);
    machine.setImage(other.data(), other.size(), 0x2A);
    core::resetRecordTable();
    EXPECT_EQ(core::recordTable.known, 1);
    core::offerRecordTable(nullptr);
}

}  // namespace
