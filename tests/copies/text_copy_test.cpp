// Alt-F: the question, the copy file with tabs expanded, a create that fails
// and is told, and the page back at its top line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "app/plain_text.hpp"
#include "tests/copies/copies_run.hpp"

using namespace copytest;

namespace {

// It is 68 characters long and stands at column 5 of row 10; the tests below read it back by those
// numbers.
const std::string QUESTION = "This will \"Clone\" a Text Copy of the file.  Do you wish to continue?";

script::RunOptions inDir(const ScratchDir& dir) {
    script::RunOptions options;
    options.dir = dir.path();
    return options;
}

}  // namespace

TEST(TextCopy, TheFileHoldsEveryLineExpandedWithCrLf) {
    using namespace std::string_literals;
    ScratchDir dir;
    // The s suffix builds the string with its length, so the NUL in the middle does not cut the
    // line off.
    auto image = testdoc::image({"a\tb", "", "\xE0" "on\xE0 m\0n \xFF p\fq"s});
    script::RunResult r = script::runDocument(image, inDir(dir), {"Alt-F", "'y'"});
    // The tab becomes eight spaces, not a move to the next tab stop, which after one letter would
    // give seven. The empty line is a bare CR LF, and the NUL, 0xE0, 0xFF and form feed bytes pass
    // through unchanged.
    const std::string expected = "a        b\r\n\r\n\xE0" "on\xE0 m\0n \xFF p\fq\r\n"s;
    EXPECT_EQ(dir.read("README.TXT"), expected);
    EXPECT_EQ(text(r.files["README.TXT"]), expected);
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.bells, 0);
}

// Where the copy is to be read by Linux tools (the terminal host, the
// page), each line is what `selfdoc text` gives: UTF-8, LF, no toggle codes
// or section marks; the DOS form stays the bytes above.
TEST(TextCopy, TheReadableFormIsTheTextAsSelfdocTextWritesIt) {
    using namespace std::string_literals;
    ScratchDir dir;
    // "\xE1" is a literal of its own because the b of "bold" is a hex digit and would be read as
    // part of the escape.
    auto image = testdoc::image({"a\tb", "", "\xE0" "on\xE0 m\0n \xFF p\fq \x82t\x82 \xC9\xCD\xBB"s, "\xE1" "bold\xE2"});
    script::RunOptions options = inDir(dir);
    options.copyForm = dosfiles::CopyForm::readable;
    script::RunResult r = script::runDocument(image, options, {"Alt-F", "'y'"});
    // The 0xE0, 0xE1, 0xE2, 0xFF and NUL bytes are gone, so two spaces meet before the p. The rest
    // goes from code page 437 to UTF-8: 0x82 becomes é, the form feed byte its glyph ♀, and 0xC9
    // 0xCD 0xBB a double-line box top.
    const std::string expected = "a        b\n\non mn  p\xE2\x99\x80q \xC3\xA9t\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\nbold\n";
    EXPECT_EQ(dir.read("README.TXT"), expected);
    EXPECT_EQ(text(r.files["README.TXT"]), expected);
    EXPECT_EQ(r.filesForm, dosfiles::CopyForm::readable);
    EXPECT_EQ(dir.read("README.TXT"), app::readableText(image, layout::NATIVE_RECORDS_OFFSET));
}

TEST(TextCopy, A742LineCopyEndsWithItsLastCrLf) {
    ScratchDir dir;
    script::RunResult r = script::runDocument(testdoc::numbered(742), inDir(dir), {"Alt-F", "'Y'"});
    std::string copy = dir.read("README.TXT");
    EXPECT_EQ(countOf(copy, "\r\n"), 742);
    EXPECT_EQ(copy.substr(copy.size() - 10), "line 741\r\n");
    EXPECT_FALSE(r.ended);
}

TEST(TextCopy, TheQuestionStandsAloneOnTheTextRows) {
    ScratchDir dir;
    script::RunResult r = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F"});
    for (int row = 0; row < 24; ++row) {
        std::string expected(80, ' ');
        // Replacing as many characters as are put in keeps the row 80 wide: 5 blanks, 68 of
        // question, 7 blanks.
        if (row == 10) expected.replace(5, QUESTION.size(), QUESTION);
        EXPECT_EQ(r.screenRow(row), expected) << row;
    }
    // Guards the 68 that other tests pass to bytesAt as a plain number.
    EXPECT_EQ(QUESTION.size(), 68u);
    EXPECT_FALSE(r.cursor.visible);
}

TEST(TextCopy, OnlyYCopiesAndThePageComesBackAtItsTopLine) {
    struct Case {
        const char* answer;
        bool copies;
    };
    // The extended key 0x59 counts as yes because its second byte has the value of 'Y'. PgDn as an
    // answer is only a no: it does not also turn the page, or the top line would be 48 and not 24.
    for (const Case& c : {Case{"'y'", true}, Case{"'Y'", true}, Case{"ext:0x59", true}, Case{"'n'", false},
                          Case{"Enter", false}, Case{"Esc", false}, Case{"PgDn", false}, Case{"click", false}}) {
        SCOPED_TRACE(c.answer);
        ScratchDir dir;
        script::RunResult r = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F", c.answer});
        EXPECT_EQ(dir.exists("README.TXT"), c.copies);
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(topText(r), "line 24");
    }
}

// What has the copy's name is never written: the copy goes to the first
// free name of the form NAME.1, NAME.2 ..., and a row under the question
// says so until the next key.
TEST(TextCopy, ANameTakenLeavesWhatHasItAndTheCopyTakesTheNextFreeName) {
    struct Case {
        const char* what;
        std::string name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*prepare)(const ScratchDir&);
        std::string written;
    };
    const std::vector<Case> cases = {
        {"a file", "README.TXT", [](const ScratchDir& d) { d.write("README.TXT", "mine"); }, "README.1"},
        {"a file and its first copy", "README.TXT",
         [](const ScratchDir& d) {
             d.write("README.TXT", "mine");
             d.write("README.1", "mine");
         },
         "README.2"},
        {"a hard link", "LICENSE",
         [](const ScratchDir& d) {
             d.write("keep", "mine");
             // Both names share one file, so writing through LICENSE would change "keep", which is
             // read back below.
             link(d.file("keep").c_str(), d.file("LICENSE").c_str());
         },
         "LICENSE.1"},
        {"a symbolic link", "LINK.TXT",
         [](const ScratchDir& d) {
             d.write("keep", "mine");
             // The target is relative and resolves beside the link, so a copy that followed the
             // link would overwrite "keep".
             symlink("keep", d.file("LINK.TXT").c_str());
         },
         "LINK.1"},
        {"a directory", "DIR.TXT", [](const ScratchDir& d) { mkdir(d.file("DIR.TXT").c_str(), 0777); }, "DIR.1"},
        {"a read-only file", "RO.TXT",
         [](const ScratchDir& d) {
             d.write("RO.TXT", "mine");
             // The mode makes no difference to the outcome: the name is taken, so the copy moves
             // on to RO.1 as it would beside a writable file.
             chmod(d.file("RO.TXT").c_str(), 0444);
         },
         "RO.1"},
        {"a FIFO", "PIPE", [](const ScratchDir& d) { mkfifo(d.file("PIPE").c_str(), 0600); }, "PIPE.1"},
        {"a long name", "ABCDEFGHIJ", [](const ScratchDir& d) { d.write("ABCDEFGHIJ", "mine"); }, "ABCDEFGH.1"},
        {"small letters", "notes.txt", [](const ScratchDir& d) { d.write("NOTES.TXT", "mine"); }, "NOTES.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        c.prepare(dir);
        documentfile::ImageHeader header;
        header.cloneFileName = c.name;
        auto image = testdoc::numbered(100, header);
        // The keys end with the answer, so the screen recorded is the one that still shows the
        // message.
        script::RunResult told = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'"});
        // The names as the header spells them; DOS keeps them in capitals.
        std::string shown = c.written;
        if (c.name == "notes.txt") shown = "notes.1";
        const std::string message = "Copied to " + shown + ": " + c.name + " is there.";
        // The row is compared to its full 80 columns, so leftovers fail too. For README.1 the
        // message has 40 characters, followed by 35 blanks.
        EXPECT_EQ(told.screenRow(12), std::string(5, ' ') + message + std::string(75 - message.size(), ' '));
        EXPECT_EQ(bytesAt(told, 10, 5, 68), QUESTION);
        EXPECT_EQ(told.bells, 0);
        // Only the copy counts as a file of the run, not what prepare put in the directory.
        EXPECT_EQ(told.files.size(), 1u);
        EXPECT_EQ(countOf(text(told.files[c.written]), "\r\n"), 100);
        EXPECT_EQ(countOf(dir.read(c.written), "\r\n"), 100);
        // Only the two link cases make "keep"; it must come through untouched.
        if (dir.exists("keep")) {
            EXPECT_EQ(dir.read("keep"), "mine");
        }
        if (std::string(c.what) == "a file") {
            EXPECT_EQ(dir.read("README.TXT"), "mine");
        }
    }
    ScratchDir dir;
    dir.write("README.TXT", "mine");
    // The 'n' only takes the message away, and Esc then leaves with 0: a taken name is no failure,
    // unlike the failed creates in the next test.
    script::RunResult back = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F", "'y'", "'n'", "Esc"});
    EXPECT_EQ(back.exitCode, 0);
    EXPECT_EQ(dir.read("README.TXT"), "mine");
    // The run before left README.1 in the same directory, so this copy goes to README.2; only the
    // page it returns to is checked.
    script::RunResult stays = script::runDocument(testdoc::numbered(100), inDir(dir), {"PgDn", "Alt-F", "'y'", "'n'"});
    EXPECT_EQ(topText(stays), "line 24");
}

TEST(TextCopy, AFailedCreateIsToldUntilTheNextKeyAndTheViewerReturns1) {
    struct Case {
        const char* what;
        std::string name;
        void (*prepare)(const ScratchDir&);
        std::string reason;
        // Control characters come out as a question mark, so a name cannot send an escape sequence
        // or a line break to the screen: A, line feed, B shows as "A?B".
        std::string shown;  // the name as the row shows it
    };
    const auto nothing = [](const ScratchDir&) {};
    const std::vector<Case> cases = {
        {"a path in the name", "sub/X.TXT", [](const ScratchDir& d) { mkdir(d.file("sub").c_str(), 0777); },
         "permission denied", "sub/X.TXT"},
        {"the directory gone", "GONE.TXT", [](const ScratchDir& d) { rmdir(d.path().c_str()); }, "path not found",
         "GONE.TXT"},
        {"an escape", "\x1b]2;X\x07", nothing, "permission denied", "?]2;X?"},
        {"a line feed", "A\nB", nothing, "permission denied", "A?B"},
        {"a delete", "A\x7f", nothing, "permission denied", "A?"},
        {"a leading dash", "-RF", nothing, "permission denied", "-RF"},
        {"every name taken", "README.TXT",
         [](const ScratchDir& d) {
             d.write("README.TXT", "mine");
             // Fills every numbered name from README.1 to README.999, the last number that fits a
             // three-character extension, so the search for a free name runs out.
             for (int n = 1; n <= 999; ++n) d.write("README." + std::to_string(n), "mine");
         },
         "every name taken", "README.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        c.prepare(dir);
        documentfile::ImageHeader header;
        header.cloneFileName = c.name;
        auto image = testdoc::numbered(100, header);
        script::RunResult told = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'"});
        // A failed create rings once, where a copy under another name stays silent.
        EXPECT_EQ(told.bells, 1);
        const std::string message = "Cannot create " + c.shown + ": " + c.reason + ".";
        EXPECT_EQ(told.screenRow(12), std::string(5, ' ') + message + std::string(75 - message.size(), ' '));
        EXPECT_EQ(bytesAt(told, 10, 5, 68), QUESTION);
        EXPECT_TRUE(told.files.empty());

        // Each run starts afresh on the same directory. A failed create leaves nothing behind, so
        // the keys up to 'y' lead to the same message again.
        script::RunResult back = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'", "'n'"});
        EXPECT_FALSE(back.ended);
        EXPECT_EQ(topText(back), "line 24");
        // The viewer remembers the failure: going back to the page does not clear it, and a normal
        // Esc still returns 1.
        script::RunResult left = script::runDocument(image, inDir(dir), {"PgDn", "Alt-F", "'y'", "'n'", "Esc"});
        EXPECT_TRUE(left.ended);
        EXPECT_EQ(left.exitCode, 1);
    }
}
