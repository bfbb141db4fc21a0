// A web page that selfdoc wrote opens with the tool as the document it came
// from: the same text, header fields and screens; a page that lost part of
// its image, or carries a damaged or oversized one, is refused in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "documentfile/page_document.hpp"
#include "platform/dosbox/dosbox_process.hpp"
#include "documentfile/page_packing.hpp"
#include "tests/app/every_form.hpp"

namespace {

using tooltest::readFile;
using tooltest::runTool;
using tooltest::writeFile;

// Turns a byte vector, packed or not, into the text that pageWith puts between the tags of the
// image element.
std::string toBase64(const std::vector<std::uint8_t>& bytes) { return documentfile::base64(bytes.data(), bytes.size()); }

// What `info` says, without the file's name and its form: the fields a page
// shares with the document it came from.
std::string sharedInfo(const std::string& info) {
    // Starts at the first newline, so the first line, the file's name, is never copied. Output
    // without any newline gives an empty string.
    std::string out;
    std::size_t at = info.find('\n');
    while (at != std::string::npos && at + 1 < info.size()) {
        const std::size_t end = info.find('\n', at + 1);
        // `at` is the newline before the line and `end` the one that closes it, so the length `end
        // - at` takes in the closing newline: with 4 and 10 it copies positions 5 to 10. For a
        // last line without a newline `end` is npos, substr stops at the end of the text, and the
        // loop ends.
        const std::string line = info.substr(at + 1, end - at);
        // Compares with 0, not npos: the line is dropped when it begins with this label, and kept
        // when the words stand further in.
        if (line.find("  form ") != 0) out += line;
        at = end;
    }
    return out;
}

class PageDocument : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each test gets its own directory.
    // TearDown deletes it with all it holds, so nothing that must last may be put here.
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // A page of ours with its image element's attributes and text replaced.
    std::string pageWith(const std::string& attributes, const std::string& text) {
        // A real page is built first, so that everything around the image element is as the tool
        // writes it and a refusal can only come from the replaced part. The check is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        writeFile(path("base.txt"), "x\n");
        EXPECT_EQ(runTool({"build", path("base.txt"), "--html", "-o", path("base.html")}, dir).status, 0);
        const std::string page = readFile(path("base.html"));
        const std::size_t element = page.find(std::string(documentfile::PAGE_IMAGE_ELEMENT));
        const std::size_t open = page.find('>', element) + 1;
        const std::size_t close = page.find("</script>", open);
        // The constant ends before the attributes, so the caller's attributes must begin with
        // their own blank; the tag's closing bracket is added here. The rest of the page starts at
        // the closing script tag.
        return page.substr(0, element + documentfile::PAGE_IMAGE_ELEMENT.size()) + attributes + ">" + text + page.substr(close);
    }
};

// Makes pages by three routes, from the text, from a document and from another page, then compares
// text, copy, info and recorded runs of each with those of its document.
TEST_F(PageDocument, APageGivesTheTextFieldsAndScreensOfItsDocument) {
    // The steps below need in.txt, native, OLD.EXE and OWN.EXE in the directory once this call is
    // done.
    ASSERT_EQ(tooltest::writeEveryForm(dir).status, 0);
    ASSERT_EQ(runTool({"build", path("in.txt"), "--html", "-o", path("built.html")}, dir).status, 0);
    for (const char* file : {"OLD.EXE", "OWN.EXE", "native"})
        ASSERT_EQ(runTool({"html", path(file), "-o", path(std::string(file) + ".html")}, dir).status, 0) << file;
    // A page made from a page carries the same image again.
    ASSERT_EQ(runTool({"html", path("built.html"), "-o", path("again.html")}, dir).status, 0);

    // Three pages are held against the same native document, because the route by which a page was
    // made must not show in what it gives.
    const struct {
        const char* document;
        const char* page;
    } cases[] = {
        {"native", "built.html"}, {"native", "native.html"}, {"native", "again.html"}, {"OLD.EXE", "OLD.EXE.html"},
        {"OWN.EXE", "OWN.EXE.html"},
    };
    // Both files of a pair get the same tokens. The inner quotes belong to the token and mark
    // typed characters; the run is expected to leave a README.TXT, which is read further down.
    const std::vector<std::string> keys = {"PgDn", "'f'", "'first'", "Enter", "Alt-F", "'y'"};
    // An empty reason means that DOSBox can be used. Otherwise its turn is skipped without a
    // message and the comparison on "pc" still runs.
    const bool dosbox = dosbox::unavailableReason().empty();
    for (const auto& c : cases) {
        for (const std::vector<std::string>& command : {std::vector<std::string>{"text"},
                                                       std::vector<std::string>{"text", "--copy"}}) {
            auto fromDocument = command, fromPage = command;
            fromDocument.push_back(path(c.document));
            fromPage.push_back(path(c.page));
            const auto expected = runTool(fromDocument, dir);
            const auto actual = runTool(fromPage, dir);
            // Fatal for the document but not for the page: without good output to compare with,
            // the rest would say nothing.
            ASSERT_EQ(expected.status, 0) << expected.err;
            EXPECT_EQ(actual.status, 0) << c.page << actual.err;
            EXPECT_EQ(actual.out, expected.out) << c.page;
        }
        const auto documentInfo = runTool({"info", path(c.document)}, dir);
        const auto pageInfo = runTool({"info", path(c.page)}, dir);
        EXPECT_EQ(pageInfo.status, 0) << pageInfo.err;
        // Looked for here because sharedInfo drops the form line before the two outputs are
        // compared.
        EXPECT_NE(pageInfo.out.find("  form            web page made by selfdoc\n"), std::string::npos) << pageInfo.out;
        EXPECT_EQ(sharedInfo(pageInfo.out), sharedInfo(documentInfo.out)) << c.page;

        for (const char* machine : {"pc", "dosbox"}) {
            if (std::string(machine) == "dosbox" && !dosbox) continue;
            std::vector<std::string> outcomes;
            // The document goes first, so outcomes[0] is the reference and outcomes[1] the page's
            // result.
            for (const char* file : {c.document, c.page}) {
                // Machine, page and file are all in the name, as in pc-built.html-native, so each
                // run gets a folder of its own. In a shared one, a README.TXT left by an earlier
                // run could pass for this one's.
                const std::string copies = path(std::string(machine) + "-" + c.page + "-" + file);
                std::filesystem::create_directory(copies);
                std::vector<std::string> run = {"run", path(file), "--machine", machine, "--dir", copies};
                run.insert(run.end(), keys.begin(), keys.end());
                const auto outcome = runTool(run, dir);
                EXPECT_EQ(outcome.status, 0) << file << " on " << machine << ": " << outcome.err;
                outcomes.push_back(outcome.out + readFile(copies + "/README.TXT"));
            }
            // Two equally empty results would also be equal; this makes sure that the reference
            // really holds the document's text.
            EXPECT_NE(outcomes[0].find("first line"), std::string::npos);
            EXPECT_EQ(outcomes[1], outcomes[0]) << c.page << " on " << machine;
        }
    }
}

// Without the image element an HTML file is no damaged page but simply no document: text refuses
// it, while view shows its source, tags included.
TEST_F(PageDocument, AnHtmlFileWithoutAnImageIsATextToView) {
    writeFile(path("plain.html"), "<!DOCTYPE html>\n<p>hello</p>\n");
    const auto text = runTool({"text", path("plain.html")}, dir);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("not a document"), std::string::npos) << text.err;
    const auto viewed = runTool({"view", path("plain.html"), "/s"}, dir);
    EXPECT_EQ(viewed.status, 0) << viewed.err;
    EXPECT_NE(viewed.out.find("<p>hello</p>"), std::string::npos) << viewed.out;
}

// The tool takes the element the browser takes: the first of that id that
// is an element, not one in a comment or in another element's text.
TEST_F(PageDocument, TheImageIsTheElementTheBrowserFinds) {
    // Puts a second page's image element right behind the body tag of a real page, wrapped in
    // different ways. The text that comes out tells which of the two elements was taken.
    writeFile(path("real.txt"), "the real text\n");
    writeFile(path("decoy.txt"), "a decoy\n");
    ASSERT_EQ(runTool({"build", path("real.txt"), "--html", "-o", path("real.html")}, dir).status, 0);
    ASSERT_EQ(runTool({"build", path("decoy.txt"), "--html", "-o", path("decoy.html")}, dir).status, 0);
    const std::string real = readFile(path("real.html"));
    const std::string decoyPage = readFile(path("decoy.html"));
    const std::size_t from = decoyPage.find(std::string(documentfile::PAGE_IMAGE_ELEMENT));
    // The 9 is the length of the closing script tag, so the decoy is a complete element from its
    // opening to its end.
    const std::string decoy = decoyPage.substr(from, decoyPage.find("</script>", from) + 9 - from);
    const std::size_t body = real.find('>', real.find("<body")) + 1;
    const auto withBefore = [&](const std::string& inserted) {
        return real.substr(0, body) + inserted + real.substr(body);
    };
    // In comments and in the text of title or textarea, markup makes no elements, so the real
    // image wins. HTML also ends a comment at --!>, takes <!--> as a whole empty comment, and
    // allows any letter case and a blank in an end tag. The div has a bracket inside a quoted
    // attribute value, which must not end its tag; it has the id but holds no image, so the page
    // is refused.
    const struct {
        const char* name;
        std::string page;
        const char* text;  // "" where the page is refused
    } cases[] = {
        {"in a comment", withBefore("<!-- " + decoy + " -->"), "the real text\n"},
        {"in a comment ended by --!>", withBefore("<!--" + decoy + "--!>"), "the real text\n"},
        {"in a textarea's text", withBefore("<textarea>" + decoy + "</textarea>"), "the real text\n"},
        {"in a title's text", withBefore("<TITLE>" + decoy + "</title >"), "the real text\n"},
        {"an empty comment before it", withBefore("<!--> " + decoy), "a decoy\n"},
        {"another element of that id first", withBefore("<div class=\"x>\" id=document-image></div>"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("page.html"), c.page);
        const auto text = runTool({"text", path("page.html")}, dir);
        if (c.text[0] == '\0') {
            EXPECT_EQ(text.status, 1);
            EXPECT_NE(text.err.find("document image element is damaged"), std::string::npos) << text.err;
        } else {
            EXPECT_EQ(text.status, 0) << text.err;
            EXPECT_EQ(text.out, c.text);
        }
    }
}

// Each case spoils a good page in one place, and the commands that read a document must refuse it
// with status 1. Apart from the image's own checks, the words told show which stage noticed.
TEST_F(PageDocument, ABrokenPageIsRefusedInOneLine) {
    writeFile(path("notes.txt"), "first line\nsecond line\n");
    ASSERT_EQ(runTool({"build", path("notes.txt"), "--html", "-o", path("good.html")}, dir).status, 0);
    const std::string good = readFile(path("good.html"));
    const std::size_t element = good.find(std::string(documentfile::PAGE_IMAGE_ELEMENT));
    ASSERT_NE(element, std::string::npos);
    const std::size_t text = good.find('>', element) + 1;
    const std::size_t textEnd = good.find("</script>", text);
    // Leaves room for the edit at text + 10 to fall inside the image's text and ahead of the
    // middle.
    ASSERT_GT(textEnd - text, 20u);
    const std::size_t middle = text + (textEnd - text) / 2;
    // Works on a fresh copy each time, so the cases do not add up their damage.
    auto changed = [&](std::size_t at, char c) {
        std::string page = good;
        page[at] = c;
        return page;
    };
    // One byte over the limit. Zeros pack very small, so the packed form shows that the limit is
    // held against the unpacked size and not against what stands in the page.
    const std::vector<std::uint8_t> oversized(documentfile::LARGEST_PAGE_IMAGE + 1, 0);
    const std::string packedOversized = toBase64(documentfile::gzipped(oversized));
    // The image itself is checked as any image is: a damaged one packed well.
    const std::vector<std::uint8_t> shortImage = {0xEB, 0x28, 0x90};

    // The edit in the middle swaps in another letter of the base64 alphabet, and always a
    // different one, so it passes the base64 stage and fails in gzip. The case "base64 cut short"
    // keeps the page's end, so only the image is incomplete; "cut after its image" is the reverse.
    // An empty `told` is found in any message, so there only the file name and the single line
    // count.
    const struct {
        const char* name;
        std::string page;
        const char* told;
        bool imageChecked = false;  // refused by the image's checks, which info reports on its output
    } cases[] = {
        {"cut in its image", good.substr(0, text + (textEnd - text) / 2), "cut short"},
        {"cut after its image", good.substr(0, textEnd + 200), "cut short"},
        {"a character outside base64", changed(text + 10, '*'), "outside base64"},
        {"a damaged gzip stream", changed(middle, good[middle] == 'A' ? 'B' : 'A'), "gzip data is damaged"},
        {"base64 cut short", good.substr(0, middle) + good.substr(textEnd), "cut short"},
        {"an unknown encoding", pageWith(" data-records=\"42\" data-encoding=\"xz\"", "AAAA"), "unknown encoding"},
        {"a records offset that is no number", pageWith(" data-records=\"4x\" data-encoding=\"raw\"", "AAAA"),
         "data-records"},
        {"attributes missing", pageWith(" data-records=\"42\"", "AAAA"), "element is damaged"},
        {"oversized when unpacked", pageWith(" data-records=\"42\" data-encoding=\"gzip\"", packedOversized),
         "larger than any document image"},
        {"oversized unpacked", pageWith(" data-records=\"42\" data-encoding=\"raw\"", toBase64(oversized)),
         "larger than any document image"},
        {"an image too short", pageWith(" data-records=\"42\" data-encoding=\"gzip\"", toBase64(documentfile::gzipped(shortImage))),
         "", true},
    };
    for (const auto& c : cases) {
        writeFile(path("bad.html"), c.page);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"text", path("bad.html")}, {"info", path("bad.html")},
              {"run", path("bad.html"), "PgDn"}, {"view", path("bad.html"), "/s"},
              {"html", path("bad.html"), "-o", path("out.html")}}) {
            const auto outcome = runTool(command, dir);
            // Here info prints its fields and reports the failure among them on standard output,
            // so the checks of the error stream below do not apply.
            if (c.imageChecked && command[0] == "info") {
                EXPECT_EQ(outcome.status, 1) << c.name;
                EXPECT_NE(outcome.out.find("  checks          failed: "), std::string::npos) << outcome.out;
                continue;
            }
            EXPECT_EQ(outcome.status, 1) << c.name << ": " << command[0] << outcome.out;
            // One newline in the whole error output is what makes it one line.
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
                << c.name << ": " << command[0] << ": " << outcome.err;
            EXPECT_NE(outcome.err.find(c.told), std::string::npos) << c.name << ": " << outcome.err;
            EXPECT_NE(outcome.err.find("bad.html"), std::string::npos) << c.name << ": " << outcome.err;
            // info is left out of this check; the other commands must not print part of a document
            // before they refuse it.
            if (command[0] != "info") {
                EXPECT_EQ(outcome.out, "") << c.name << ": " << command[0];
            }
        }
        // The html command above was told to write this file. All cases share the directory, so a
        // file left by one would make the later ones fail too.
        EXPECT_FALSE(std::filesystem::exists(path("out.html"))) << c.name;
    }
}

}  // namespace
