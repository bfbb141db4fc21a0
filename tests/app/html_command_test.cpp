// selfdoc html and build --html: every form of document becomes a page that
// carries its image as it is, and bad requests get a message, not a page.
#include <gtest/gtest.h>
#include <zlib.h>

#include "app/document_file.hpp"
#include "tests/app/every_form.hpp"
#include "tests/app/tool_process.hpp"

namespace {

using tooltest::readFile;
using tooltest::runTool;
using tooltest::writeFile;

// The text of the element that opens with `opening`, up to its end tag.
std::string elementText(const std::string& page, const std::string& opening) {
    // The opening may be any part of the start tag, such as its id; the text begins after the next
    // '>'. The end tag looked for is that of a script element, so other elements would run on too
    // far. A missing opening gives an empty string.
    const std::size_t at = page.find(opening);
    if (at == std::string::npos) return {};
    const std::size_t from = page.find('>', at) + 1;
    return page.substr(from, page.find("</script>", from) - from);
}

// Collects six bits per character and gives out a byte whenever eight or more are waiting. "TWE="
// has the values 19, 22 and 4: after the second, 12 bits wait and 1238 >> 4 gives 77, 'M'; after
// the third, 10 wait and the low byte is 97, 'a'. The two bits left over are padding and are
// dropped.
std::vector<std::uint8_t> fromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const std::size_t value = alphabet.find(c);
        if (value == std::string::npos) continue;  // '=' and line ends
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if ((count += 6) >= 8) {
            count -= 8;
            // Bits already given out stay in the upper part of the number; the cast to a byte cuts
            // them off, and their overflow in the unsigned shift does no harm.
            out.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return out;
}

// The page's image: base64 of its gzip form.
std::vector<std::uint8_t> pageImage(const std::string& page) {
    const std::vector<std::uint8_t> packed = fromBase64(elementText(page, "id=\"document-image\""));
    // A page that does not name gzip carries the image unpacked, so the decoded bytes are the
    // image already.
    if (page.find("data-encoding=\"gzip\"") == std::string::npos) return packed;
    z_stream z{};
    // 15 is the largest window, and the added 16 makes zlib expect a gzip header and trailer
    // instead of its own.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    std::vector<std::uint8_t> out(1 << 20);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // All must fit in one call: an image over 1 MiB, or a damaged stream, does not reach the
    // stream's end and gives an empty result, which then fails the comparison in the test.
    const bool whole = inflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    inflateEnd(&z);
    return whole ? out : std::vector<std::uint8_t>{};
}

class HtmlCommand : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// The image in the page must equal the one the loader takes from the same file, so a DOS program's
// viewer area is carried along too. The records offset stands in decimal: 42 for native, 4051 for
// OLD.EXE and 6144 for OWN.EXE.
TEST_F(HtmlCommand, EveryFormOfDocumentBecomesAPageOfItsImage) {
    const auto built = tooltest::writeEveryForm(dir);
    ASSERT_EQ(built.status, 0) << built.err;

    for (const char* file : {"native", "OLD.EXE", "OWN.EXE"}) {
        const auto made = runTool({"html", path(file), "-o", path("page.html")}, dir);
        ASSERT_EQ(made.status, 0) << file << made.err;
        const documentfile::LoadedDocument loaded = app::loadDocumentFile(path(file));
        ASSERT_TRUE(loaded.ok()) << file;
        const std::string page = readFile(path("page.html"));
        EXPECT_EQ(pageImage(page), loaded.value().image) << file;
        EXPECT_NE(page.find("data-records=\"" + std::to_string(loaded.value().recordsOffset) + "\""),
                  std::string::npos) << file;
    }
}

// Builds the same text twice, as a document and as a page, and expects byte for byte the same
// image in both. The title is the text's name without its extension.
TEST_F(HtmlCommand, BuildHtmlCarriesTheBuiltImageAndTheTextsName) {
    writeFile(path("notes.txt"), "first\nsecond\n");
    ASSERT_EQ(runTool({"build", path("notes.txt"), "-o", path("notes")}, dir).status, 0);
    ASSERT_EQ(runTool({"build", path("notes.txt"), "--html", "-o", path("notes.html")}, dir).status, 0);
    const std::string page = readFile(path("notes.html"));
    EXPECT_EQ(pageImage(page), app::loadDocumentFile(path("notes")).value().image);
    EXPECT_NE(page.find("<title>notes</title>"), std::string::npos);
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"), std::string::npos);
}

// Status 2 is for a command line that is wrong in itself, 1 for a file that is absent or no
// document. The first case has both faults, a plain text and no -o, and the command line is told
// first.
TEST_F(HtmlCommand, BadRequestsWriteNoPage) {
    writeFile(path("notes.txt"), "x\n");
    writeFile(path("junk"), "no document here");
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* told;
    } cases[] = {
        {{"html", path("notes.txt")}, 2, "selfdoc html: needs -o OUT.html"},
        {{"html", "-o", path("page.html")}, 2, "selfdoc html: needs a document file"},
        {{"html", path("junk"), "-o", path("page.html")}, 1, "junk"},
        {{"html", path("absent"), "-o", path("page.html")}, 1, "absent"},
        {{"build", path("notes.txt"), "--html", "--dos", "-o", path("page.html")}, 2, "not both"},
    };
    for (const auto& c : cases) {
        const auto outcome = runTool(c.arguments, dir);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.told), std::string::npos) << outcome.err;
        // The cases share one folder, so a page written by one of them would also fail those after
        // it.
        EXPECT_TRUE(readFile(path("page.html")).empty()) << c.told;
    }
}

}  // namespace
