// Alt-F: the question, the copy file with tabs expanded, a create that fails
// and is told, and the page back at its top line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/copies/copies_run.hpp"

using namespace copytest;

namespace {

const std::string QUESTION = "This will \"Clone\" a Text Copy of the file.  Do you wish to continue?";

// Runs the document in the scratch directory, so the copy lands there and goes away with it.
script::RunOptions inDir(const ScratchDir& dir) {
    script::RunOptions options;
    options.dir = dir.path();
    return options;
}

}  // namespace

TEST(TextCopy, TheFileHoldsEveryLineExpandedWithCrLf) {
    using namespace std::string_literals;
    ScratchDir dir;
    // The s suffix keeps the NUL inside the last line. Toggle codes, NUL, FFh and the form feed
    // are to reach the file unchanged; only the tab is expanded.
    auto image = testdoc::image({"a\tb", "", "\xE0" "on\xE0 m\0n \xFF p\fq"s});
    script::RunResult r = script::runDocument(image, inDir(dir), {"Alt-F", "'y'"});
    const std::string expected = "a        b\r\n\r\n\xE0" "on\xE0 m\0n \xFF p\fq\r\n"s;
    EXPECT_EQ(dir.read("README.TXT"), expected);
    // The run's own record of the files has to agree with what is on disk.
    EXPECT_EQ(text(r.files["README.TXT"]), expected);
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.bells, 0);
}

TEST(TextCopy, A742LineCopyEndsWithItsLastCrLf) {
    ScratchDir dir;
    script::RunResult r = script::runDocument(testdoc::numbered(742), inDir(dir), {"Alt-F", "'Y'"});
    std::string copy = dir.read("README.TXT");
    EXPECT_EQ(countOf(copy, "\r\n"), 742);
    // The file ends right after the last line end, with no end-of-file byte behind it.
    EXPECT_EQ(copy.substr(copy.size() - 10), "line 741\r\n");
    EXPECT_FALSE(r.ended);
}

TEST(TextCopy, TheQuestionStandsAloneOnTheTextRows) {
    ScratchDir dir;
    script::RunResult r = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F"});
    for (int row = 0; row < 24; ++row) {
        std::string expected(80, ' ');
        // Covers columns 5 to 72, which is 5 + 68 characters; the rest of the row and the other
        // text rows are blank.
        if (row == 10) expected.replace(5, QUESTION.size(), QUESTION);
        EXPECT_EQ(r.screenRow(row), expected) << row;
    }
    EXPECT_EQ(QUESTION.size(), 68u);
    EXPECT_FALSE(r.cursor.visible);
}

TEST(TextCopy, OnlyYCopiesAndThePageComesBackAtItsTopLine) {
    struct Case {
        const char* answer;
        bool copies;
    };
    // 59h is also the code of the letter Y, so this extended key counts as yes. PgDn as an answer
    // is used up by the question: the top line stays 24 and does not move on to 48.
    for (const Case& c : {Case{"'y'", true}, Case{"'Y'", true}, Case{"ext:0x59", true}, Case{"'n'", false},
                          Case{"Enter", false}, Case{"Esc", false}, Case{"PgDn", false}, Case{"click", false}}) {
        SCOPED_TRACE(c.answer);
        // A new directory for each answer, so a copy made by an earlier yes cannot be mistaken for
        // one made by a no.
        ScratchDir dir;
        script::RunResult r = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F", c.answer});
        EXPECT_EQ(dir.exists("README.TXT"), c.copies);
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(topText(r), "line 24");
    }
}

TEST(TextCopy, AnExistingFileIsReplaced) {
    ScratchDir dir;
    // Much longer than the new copy of five bytes, so old bytes left behind it would show.
    dir.write("README.TXT", std::string(5000, 'o'));
    script::runDocument(testdoc::image({"new"}), inDir(dir), {"Alt-F", "'y'"});
    EXPECT_EQ(dir.read("README.TXT"), "new\r\n");
}

// Each case prepares the directory so that the file cannot be created. The viewer then rings once,
// names the reason under the question and keeps running; the next key brings the page back.
TEST(TextCopy, AFailedCreateIsToldUntilTheNextKey) {
    struct Case {
        const char* what;
        std::string name;
        void (*prepare)(const ScratchDir&);
        std::string reason;
    };
    // The directory sub does exist, so that case is refused for the path in the name and not for a
    // missing place. The link has an existing target, so following it would overwrite 'keep'.
    const std::vector<Case> cases = {
        {"a path in the name", "sub/X.TXT", [](const ScratchDir& d) { mkdir(d.file("sub").c_str(), 0777); },
         "permission denied"},
        {"a symbolic link", "LINK.TXT",
         [](const ScratchDir& d) {
             d.write("target", "keep");
             symlink("target", d.file("LINK.TXT").c_str());
         },
         "permission denied"},
        {"a directory of that name", "DIR.TXT", [](const ScratchDir& d) { mkdir(d.file("DIR.TXT").c_str(), 0777); },
         "permission denied"},
        {"a read-only file", "RO.TXT",
         [](const ScratchDir& d) {
             d.write("RO.TXT", "keep");
             chmod(d.file("RO.TXT").c_str(), 0444);
         },
         "permission denied"},
        {"the directory gone", "GONE.TXT", [](const ScratchDir& d) { rmdir(d.path().c_str()); }, "path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // Has to come after the directory is made and before the run, which must find the obstacle
        // in place.
        c.prepare(dir);
        layout::ImageHeader header;
        // The copy's name comes from the document's header, so each case can aim at its own
        // obstacle.
        header.cloneFileName = c.name;
        auto image = testdoc::numbered(100, header);
        script::RunResult told = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'"});
        EXPECT_EQ(told.bells, 1);
        const std::string message = "Cannot create " + c.name + ": " + c.reason + ".";
        // The message starts at column 5, as the question does, and blanks fill the row: 5 +
        // length + (75 - length) = 80.
        EXPECT_EQ(told.screenRow(12), std::string(5, ' ') + message + std::string(75 - message.size(), ' '));
        EXPECT_EQ(bytesAt(told, 10, 5, 68), QUESTION);
        EXPECT_TRUE(told.files.empty());

        // A second run repeats the failure and adds one key. That key just dismisses the message,
        // and the page returns at the line it had before.
        script::RunResult back = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'", "'n'"});
        EXPECT_FALSE(back.ended);
        EXPECT_EQ(topText(back), "line 24");
        // Compares as std::string because what is a plain pointer, and == on it would not compare
        // the characters.
        if (std::string(c.what) == "a symbolic link") {
            EXPECT_EQ(dir.read("target"), "keep");
        }
    }
}
