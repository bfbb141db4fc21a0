// The selfdoc program itself: build, text and info on real files, the
// self-displaying start of a damaged document, and bad command lines.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/document_file.hpp"
#include "tests/app/every_form.hpp"
#include "tests/app/tool_process.hpp"
#include "viewer_program/viewer_binary.hpp"
#include "tests/support/run_dump.hpp"

namespace {

using tooltest::readFile;
using tooltest::runShell;
using tooltest::runTool;
using tooltest::writeFile;

// A command line the tool refuses, and the words it refuses it with.
struct Refusal {
    // What follows the program's name, exactly as the shell gets it: file names are relative to
    // the test's directory, and redirections are allowed.
    std::string command;
    // The whole of standard error, final newline included, since it is compared for equality.
    std::string err;
};

class Tool : public ::testing::Test {
protected:
    // A directory for each test, as the fixture is made anew each time. TearDown removes it
    // whatever the test left there.
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // The names the tests check to show that nothing was left behind. Hidden names are passed
    // over, except those that begin with .selfdoc, so a leftover with such a name makes the
    // comparison fail.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.' || std::string(e->d_name).rfind(".selfdoc", 0) == 0) names.push_back(e->d_name);
            ::closedir(d);
        }
        // readdir gives names in no set order; sorted, they can be compared with a literal list,
        // which must then be written in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }

    // `selfdoc ARGUMENTS` as typed in the test's directory: in a subshell, so
    // that a redirection of the case's own wins; under timeout, so that a
    // command that waits fails here and does not hang.
    tooltest::Outcome typed(const std::string& arguments) const {
        // The arguments are not quoted, so the shell splits them and acts on their redirections; a
        // name with blanks would have to bring its own quotes. When the time runs out, timeout
        // ends with status 124, which no test expects.
        return runShell("cd " + tooltest::quote(dir) + " && (timeout 10 " + tooltest::quote(tooltest::selfdocBin()) +
                            " " + arguments + ")",
                        dir);
    }

    // For refusals with status 1, where the command line is well formed but a file or stream
    // cannot be used. Errors of usage end with 2 and are checked elsewhere.
    void expectRefused(const Refusal& refusal) const {
        const auto refused = typed(refusal.command);
        EXPECT_EQ(refused.status, 1) << refusal.command;
        EXPECT_EQ(refused.err, refusal.err) << refusal.command;
    }
};

// Takes one text with every header setting changed from the command line through build, then reads
// it back by text --copy, text, info and the raw bytes of the file.
TEST_F(Tool, BuiltDocumentGivesBackItsTextAndHeader) {
    // The text mixes CR LF with LF, has a tab, an empty line, a NUL symbol and a no-break space at
    // the start of lines, and no newline at its end.
    writeFile(path("in.txt"), "Title\tα yellow α\r\nß white ß and Γ red Γ\n\n␀About\n\u00A0Contacts");
    const auto built = runTool({"build", path("in.txt"), "-o", path("doc"), "--format", "raw", "--normal", "17", "--status", "0x70",
                                "--toggle", "1e:F0", "--copy-name", "GUIDE.TXT"},
                               dir);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");

    const auto copy = runTool({"text", "--copy", path("doc")}, dir);
    EXPECT_EQ(copy.status, 0) << copy.err;
    // The copy holds code page 437 bytes with CR LF after each line, the last one included. The
    // symbol for NUL has become a zero byte and the no-break space FFh. The length 8 is needed
    // because the literal begins with a zero, at which a plain C string would end; FFh stands in a
    // literal of its own because the C after it would be read as a further hex digit.
    EXPECT_EQ(copy.out, std::string("Title        \xE0 yellow \xE0\r\n\xE1 white \xE1 and \xE2 red \xE2\r\n\r\n") +
                            std::string("\0About\r\n", 8) + "\xFF" "Contacts\r\n");
    // Toggle 1 is F0h here, so the alphas (E0h) are text; the other toggles and the marks go.
    const auto text = runTool({"text", path("doc")}, dir);
    EXPECT_EQ(text.status, 0) << text.err;
    // Here the text is UTF-8 with LF. Taking out the ß and Γ codes leaves the blanks on both sides
    // of them, hence the two blanks around "and". The zero byte and FFh that began the last two
    // lines are gone as well.
    EXPECT_EQ(text.out, "Title        α yellow α\n white  and  red \n\nAbout\nContacts\n");

    const auto info = runTool({"info", path("doc")}, dir);
    EXPECT_EQ(info.status, 0) << info.err;
    // The values 17 and 0x70 were typed in two ways and both are read as hexadecimal. Five lines
    // are counted, the empty one among them, which makes the marked "About" line number 4.
    for (const char* line : {"lineCount       5 (1 page)", "normalAttr      17h", "statusAttr      70h",
                             "toggle 1        attribute 1Eh, code F0h", "toggle 2        attribute 1Fh, code E1h",
                             "cloneFileName   GUIDE.TXT", "00h (F2)        1 line, the first is line 4",
                             "checks          passed"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;

    // The document is the viewer program with the image and trailer behind it.
    const std::string document = readFile(path("doc"));
    // Built with an explicit size, since the program is binary and contains zero bytes.
    const std::string program(reinterpret_cast<const char*>(viewerprogram::binary), viewerprogram::binarySize);
    EXPECT_EQ(document.substr(0, program.size()), program);
    // The trailer is the last 16 bytes of the file, and its first 8 are this mark.
    EXPECT_EQ(document.substr(document.size() - 16, 8), "SELFDOC1");
}

// Characters without a code page 437 form are replaced and listed, yet the build succeeds: a
// warning on standard error, status 0 and a document on disk.
TEST_F(Tool, ReplacedCharactersAreToldOnceAndTheDocumentIsWritten) {
    writeFile(path("in.txt"), "© 2024 “Straße”\n");
    const auto built = runTool({"build", path("in.txt"), "-o", path("doc")}, dir);
    EXPECT_EQ(built.status, 0) << built.err;
    // Columns count characters of the source, not bytes and not the replaced text: © is 1, the
    // opening quote 8, and the closing one 15 after the six letters of Straße. The ß is not among
    // the three, because the code page has it.
    EXPECT_EQ(built.err, path("in.txt") + ": replaced 3 characters that the PC cannot show (--strict refuses them instead):\n" +
                             path("in.txt") + ":1:1: '©' (U+00A9) became '(C)'\n" + path("in.txt") +
                             ":1:8: '“' (U+201C) became '\"'\n" + path("in.txt") + ":1:15: '”' (U+201D) became '\"'\n");
    // The literal is split after E1h because the letter e would otherwise be taken as part of the
    // hex escape.
    EXPECT_NE(readFile(path("doc")).find("(C) 2024 \"Stra\xE1" "e\""), std::string::npos);

    // The option is well formed and only this text does not fit it, so the status is 1 and no
    // usage hint follows.
    const auto unmarked = runTool({"build", path("in.txt"), "-o", path("doc2"), "--f2", "Chapter"}, dir);
    EXPECT_EQ(unmarked.status, 1);
    EXPECT_EQ(unmarked.err, "selfdoc: " + path("in.txt") + ": no line begins with 'Chapter' (--f2)\n");
}

// What a Linux tool expects of text: UTF-8 and LF, so that grep finds words
// and line ends; nothing of the viewer's codes in it.
TEST_F(Tool, TextIsWhatLinuxToolsRead) {
    // The alphas are left at their default meaning here, so they switch an attribute and do not
    // belong to the text; the test above gave that toggle another code.
    writeFile(path("notes.txt"), "Café\tcrème αboldα\r\n\u00A0Licence: MIT License.\n␀\n┌─\n");
    ASSERT_EQ(runTool({"build", "--format", "raw", path("notes.txt"), "-o", path("notes")}, dir).status, 0);
    // grep checks what a look at the text might miss. A carriage return before the newline would
    // keep 'License\.$' from matching, and a zero byte would keep the third line from matching
    // '^$'. The line with the box characters matches none of the patterns and so is not printed.
    const auto text = runShell("(" + tooltest::quote(tooltest::selfdocBin()) + " text " + tooltest::quote(path("notes")) +
                                   " | grep -n -e 'Café' -e 'License\\.$' -e '^$')",
                               dir);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "1:Café        crème bold\n2:Licence: MIT License.\n3:\n");
    EXPECT_EQ(runTool({"text", path("notes")}, dir).out,
              "Café        crème bold\nLicence: MIT License.\n\n┌─\n");
    // The option may also stand after the file name. In this form the alphas stay as E0h, and the
    // lone NUL symbol is a zero byte, which is added as a std::string of length 1 because a
    // literal would end there.
    EXPECT_EQ(runTool({"text", path("notes"), "--copy"}, dir).out,
              "Caf\x82        cr\x8A" "me \xE0" "bold\xE0\r\n\xFFLicence: MIT License.\r\n" + std::string(1, '\0') +
                  "\r\n\xDA\xC4\r\n");
}

// A document is a program, so it must come out executable, but with no more rights than the user's
// mask allows: 0777 without 022 is 0755, and without 077 it is 0700.
TEST_F(Tool, DocumentModeFollowsTheUmask) {
    writeFile(path("in.txt"), "x\n");
    for (const auto& [mask, mode] : {std::pair{"022", 0755}, std::pair{"077", 0700}}) {
        // The mask is set in the shell that starts the tool, so the test process keeps its own.
        const auto built = runShell(std::string("umask ") + mask + "; " + tooltest::quote(tooltest::selfdocBin()) +
                                        " build " + tooltest::quote(path("in.txt")) + " -o " +
                                        tooltest::quote(path(std::string("doc") + mask)),
                                    dir);
        ASSERT_EQ(built.status, 0) << built.err;
        struct stat st {};
        ASSERT_EQ(::stat(path(std::string("doc") + mask).c_str(), &st), 0);
        // st_mode also holds the file type; the mask leaves the nine permission bits.
        EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(mode)) << mask;
    }
}

// A build that fails must leave an existing output file as it was and leave no partly written one
// beside it.
TEST_F(Tool, RefusedBuildLeavesNoFileBehind) {
    writeFile(path("in.txt"), "fine\nsnow ☃ here\n");
    writeFile(path("doc"), "old");
    const auto built = runTool({"build", path("in.txt"), "-o", path("doc"), "--strict"}, dir);
    EXPECT_EQ(built.status, 1);
    EXPECT_EQ(built.err, path("in.txt") + ":2:6: '☃' (U+2603) has no code page 437 form\n");
    EXPECT_EQ(readFile(path("doc")), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"doc", "in.txt"}));

    // The text is good now, so the missing folder is the only thing left to refuse.
    writeFile(path("in.txt"), "fine\n");
    const auto noDir = runTool({"build", path("in.txt"), "-o", path("missing/doc")}, dir);
    EXPECT_EQ(noDir.status, 1);
    EXPECT_NE(noDir.err.find("cannot create a file in"), std::string::npos) << noDir.err;
}

// The rename would put the document where its own text or the tool was.
TEST_F(Tool, BuildRefusesToReplaceItsTextOrItself) {
    // A hard link and a symbolic link are the same file under other names, so comparing the names
    // given would not be enough to notice them.
    writeFile(path("notes.txt"), "my only copy\n");
    ASSERT_EQ(::link(path("notes.txt").c_str(), path("hard.txt").c_str()), 0);
    ASSERT_EQ(::symlink("notes.txt", path("soft.txt").c_str()), 0);
    // The tool runs from a copy in the test's directory, so that it can be named as the output, by
    // itself and by a link, without putting the built program at risk.
    ASSERT_EQ(std::system(("cp " + tooltest::quote(tooltest::selfdocBin()) + " " + tooltest::quote(path("tool"))).c_str()), 0);
    ASSERT_EQ(::symlink("tool", path("tool-link").c_str()), 0);
    // Kept to show at the end that the refused builds did not change a byte of the running
    // program.
    const std::string tool = readFile(path("tool"));
    const std::pair<std::string, std::string> cases[] = {
        {"notes.txt", "notes.txt is the text file it is built from"},
        {"hard.txt", "hard.txt is the text file it is built from"},
        {"soft.txt", "soft.txt is the text file it is built from"},
        {"tool", "tool is this selfdoc program"},
        {"tool-link", "tool-link is this selfdoc program"},
    };
    for (const auto& [output, told] : cases) {
        // Native and DOS documents must both be refused, whatever would have been written.
        for (const char* dos : {"", " --dos"}) {
            const auto built = runShell("cd " + tooltest::quote(dir) + " && ./tool build notes.txt -o " + output + dos, dir);
            EXPECT_EQ(built.status, 1) << output << dos;
            EXPECT_EQ(built.err, "selfdoc: " + told + "; choose another -o\n") << output << dos;
        }
    }
    // A web page made from a document may not take its place either.
    ASSERT_EQ(runShell("cd " + tooltest::quote(dir) + " && ./tool build notes.txt -o doc", dir).status, 0);
    // The same rule for the html command: its source is a document here, so the words for the
    // first output differ from those of build.
    const std::string document = readFile(path("doc"));
    for (const char* output : {"doc", "tool"}) {
        const auto page = runShell("cd " + tooltest::quote(dir) + " && ./tool html doc -o " + output, dir);
        EXPECT_EQ(page.status, 1) << output;
        EXPECT_EQ(page.err, std::string("selfdoc: ") + output +
                                (output == std::string("doc") ? " is the document it is made from" : " is this selfdoc program") +
                                "; choose another -o\n");
    }
    EXPECT_EQ(readFile(path("doc")), document);
    ::unlink(path("doc").c_str());
    EXPECT_EQ(readFile(path("notes.txt")), "my only copy\n");
    EXPECT_EQ(readFile(path("tool")), tool);
    // The document was unlinked above, so the list is just what the test set up: the text, the
    // tool and their links, all still there under their own names.
    EXPECT_EQ(entries(), (std::vector<std::string>{"hard.txt", "notes.txt", "soft.txt", "tool", "tool-link"}));
}

TEST_F(Tool, SettingsADocumentCannotHoldAreRefused) {
    writeFile(path("in.txt"), "x\n");
    // Ends the errors with status 2, which concern the value of an option. The errors with status
    // 1 come without this hint.
    const std::string usage = "\nTry 'selfdoc build --help' for its usage.\n";
    // The first three values are wrong in themselves. The toggles are well formed, but a document
    // cannot hold them: two toggles may not share a code, as both would with 41h, and a toggle may
    // not use the code of the tab.
    const struct {
        std::vector<std::string> options;
        int status;
        std::string error;
    } cases[] = {
        {{"--copy-name", "TOOLONGNAME"}, 2,
         "selfdoc build: the copy file name TOOLONGNAME has 11 characters; the header holds at most 10" + usage},
        {{"--copy-name", "A/B.TXT"}, 2,
         "selfdoc build: the copy file name A/B.TXT is not a DOS 8.3 name: '/' cannot stand in it" + usage},
        {{"--encoding", "NO-SUCH-CODE"}, 2, "selfdoc build: unknown encoding NO-SUCH-CODE (iconv --list names those known)" + usage},
        {{"--toggle", "1E:41", "--toggle", "1F:41"}, 1, "selfdoc: toggles 1 and 2 have the same code 41h\n"},
        {{"--toggle", "1E:09"}, 1, "selfdoc: toggle 1 has code 09h, the tab\n"},
    };
    for (const auto& c : cases) {
        // All but the added options are valid, so each refusal comes from the case's own setting.
        std::vector<std::string> arguments = {"build", path("in.txt"), "-o", path("doc")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto built = runTool(arguments, dir);
        EXPECT_EQ(built.status, c.status) << c.error;
        EXPECT_EQ(built.err, c.error);
    }
    // No case may have written "doc", not even those refused after the options had been read.
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.txt"}));
}

// Changes one byte in the image of a finished document, then checks that the document itself and
// the commands that read one give the same reason.
TEST_F(Tool, DamagedDocumentStopsWithOneLine) {
    writeFile(path("in.txt"), "one\ntwo\n");
    ASSERT_EQ(runTool({"build", path("in.txt"), "-o", path("manual")}, dir).status, 0);
    std::string file = readFile(path("manual"));
    // Counts back from the end of the file: 16 bytes of trailer, then the image with 2Ah bytes of
    // header and 8 bytes of records for the two short lines. That is 66 bytes in all. A longer
    // text above would move the image's start, and this sum would have to follow.
    const std::size_t imageAt = file.size() - 16 - (0x2A + 8);
    file[imageAt + 3] = 9;  // lineCount
    writeFile(path("manual"), file);
    ::chmod(path("manual").c_str(), 0755);

    const auto started = runShell("cd " + tooltest::quote(dir) + " && ./manual /s", dir);
    EXPECT_EQ(started.status, 1);
    // When the document is started itself, the message begins with its own name and not with that
    // of the tool.
    EXPECT_EQ(started.err, "manual: the line count is 9 but the image ends after 2 records\n");
    // The document was refused as a program above; now it is an argument. The words before the
    // reason may differ here, so only the reason is searched for.
    for (const char* command : {"text", "info", "view", "run"}) {
        const auto refused = runTool({command, path("manual")}, dir);
        EXPECT_EQ(refused.status, 1) << command;
        // info reports the failed check among its fields, the others on stderr alone.
        const std::string& told = std::string(command) == "info" ? refused.out : refused.err;
        EXPECT_NE(told.find("the line count is 9 but the image ends after 2 records"), std::string::npos)
            << command << ": " << refused.err;
    }
}

// A file the tool cannot read, or a standard output that takes nothing, is
// one line with the system's reason, and no document is written.
TEST_F(Tool, FilesItCannotUseAreToldWithTheReason) {
    // A good document is needed too, for the cases where the output is at fault and not the input.
    writeFile(path("in.txt"), "one\n");
    ASSERT_EQ(runTool({"build", path("in.txt"), "-o", path("doc")}, dir).status, 0);
    // A named pipe that no program writes into: a document is a file, so the
    // commands that read one say so at once rather than wait.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // Opening a named pipe for reading normally waits for a writer, and there is none here; the
    // time limit in `typed` turns such a wait into a failure. Writes to /dev/full fail as on a
    // full disk. For a directory after -o the hint puts NAME behind the path given, without
    // doubling a slash that is already there.
    const Refusal cases[] = {
        {"info missing", "selfdoc: missing: cannot open: No such file or directory\n"},
        {"info .", "selfdoc: .: a directory, not a document\n"},
        {"info /dev/null", "selfdoc: /dev/null: not a regular file\n"},
        {"info fifo", "selfdoc: fifo: a named pipe, not a document\n"},
        {"text fifo", "selfdoc: fifo: a named pipe, not a document\n"},
        {"html fifo -o page.html", "selfdoc: fifo: a named pipe, not a document\n"},
        {"run fifo Esc", "selfdoc: fifo: a named pipe, not a document\n"},
        {"text missing", "selfdoc: missing: cannot open: No such file or directory\n"},
        {"build missing.txt -o out", "selfdoc: missing.txt: cannot open: No such file or directory\n"},
        {"build . -o out", "selfdoc: .: a directory, not a file\n"},
        {"build in.txt -o gone/out", "selfdoc: gone/out: cannot create a file in gone: No such file or directory\n"},
        {"build in.txt -o .", "selfdoc: . is a directory; -o names the file to write, as in -o ./NAME\n"},
        {"build in.txt -o /tmp/", "selfdoc: /tmp/ is a directory; -o names the file to write, as in -o /tmp/NAME\n"},
        {"html doc -o .", "selfdoc: . is a directory; -o names the file to write, as in -o ./NAME\n"},
        {"text doc >/dev/full", "selfdoc: cannot write the text to standard output\n"},
    };
    for (const Refusal& c : cases) expectRefused(c);
    // Neither "out" nor "page.html" may appear, since every case ends without a file.
    EXPECT_EQ(entries(), (std::vector<std::string>{"doc", "fifo", "in.txt"}));
}

// A named pipe is a text to build from or view once a program writes into
// it; while none has, the wait is told, and what comes is read to its end.
TEST_F(Tool, NamedPipeIsReadWhenItsWriterComes) {
    // Runs the same build twice, first with a writer that comes late and then with one already
    // waiting; the difference to look for is the notice on standard error.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const std::string fifo = tooltest::quote(path("fifo"));
    // The writer sleeps for a second in the background, so the tool is there first and has to
    // wait. The closing `wait` keeps the writer from outliving the command.
    const auto built = runShell("{ (sleep 1; printf 'late line\\n' >" + fifo + ") & timeout 10 " +
                                    tooltest::quote(tooltest::selfdocBin()) + " build " + fifo + " -o " +
                                    tooltest::quote(path("doc")) + "; wait; }",
                                dir);
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "selfdoc: " + path("fifo") +
                             ": a named pipe; waiting for a program to write into it (Ctrl-C gives up)\n");
    // The text proves that the tool went on after its notice and read what came up to the end.
    EXPECT_EQ(runTool({"text", path("doc")}, dir).out, "late line\n");

    // A writer already there: no word of waiting.
    const auto prompt = runShell("{ printf 'at once\\n' >" + fifo + " & sleep 0.2; timeout 10 " +
                                     tooltest::quote(tooltest::selfdocBin()) + " build " + fifo + " -o " +
                                     tooltest::quote(path("doc")) + "; wait; }",
                                 dir);
    EXPECT_EQ(prompt.status, 0) << prompt.err;
    EXPECT_EQ(prompt.err, "");
    // Both builds write to the same file, so finding the second text shows that the first document
    // was replaced.
    EXPECT_EQ(runTool({"text", path("doc")}, dir).out, "at once\n");
}

// The arguments reach the viewer as DOS keeps a command tail: " /s". Without
// a terminal the viewer's output goes to stdout as it is.
TEST_F(Tool, ArgumentsBecomeTheCommandTail) {
    writeFile(path("in.txt"), "the only line\n");
    ASSERT_EQ(runTool({"build", path("in.txt"), "-o", path("manual")}, dir).status, 0);
    // The arguments are joined straight onto the name, so each string must bring its own leading
    // blank.
    const auto run = [this](const std::string& arguments) {
        return runShell("cd " + tooltest::quote(dir) + " && ./manual" + arguments, dir);
    };
    // The complaint comes from the viewer and is therefore on standard output, not on standard
    // error, and the status is 1.
    const auto bad = run(" /x");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("Unknown Parameter."), std::string::npos) << bad.out;
    // Starting the document and giving it to view must lead to the same command tail, so both are
    // held to the same result.
    for (const auto& outcome : {run(" /s"), runTool({"view", path("manual"), "/s"}, dir)}) {
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("the only line"), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.out.find("Unknown Parameter."), std::string::npos) << outcome.out;
    }
    // An empty argument still gets its blank: "  /s" puts the switch out of place.
    EXPECT_NE(run(" '' /s").out.find("Unknown Parameter."), std::string::npos);
    // The ways people ask for the syntax get it, and no complaint.
    for (const char* asks : {" /?", " -h", " --help", " '/?' "}) {
        // Even the Unix forms -h and --help must end up as the viewer's own syntax text with
        // status 0, not as an unknown parameter.
        const auto help = run(asks);
        EXPECT_EQ(help.status, 0) << asks;
        EXPECT_NE(help.out.find("Syntax:  ComFile [/s/c/p/h]"), std::string::npos) << asks << help.out;
        EXPECT_EQ(help.out.find("Unknown Parameter."), std::string::npos) << asks << help.out;
    }
}

// Keys from elsewhere and output to a file: a switch that writes to standard
// output keeps its use, pages in video memory alone are refused as the view
// command refuses them.
TEST_F(Tool, WithoutATerminalOnlySwitchesThatWriteOutRun) {
    // runShell connects the input to /dev/null and both outputs to files, so no program started in
    // this test has a terminal.
    writeFile(path("in.txt"), "the only line\n");
    ASSERT_EQ(runTool({"build", path("in.txt"), "-o", path("manual")}, dir).status, 0);
    const std::string refused =
        "selfdoc: showing a document needs a terminal as standard input or output; /s writes its pages to "
        "standard output, `selfdoc text FILE` its plain text\n";
    // No switch and /c are refused before anything is shown. With /s, /p and /h there is output
    // that a file can take. An unknown switch reaches the viewer, whose complaint goes to standard
    // output with status 1, so the refusal text must not appear there.
    const struct {
        const char* arguments;
        int status;
        const char* out;  // a part of standard output, or "" for nothing at all
    } cases[] = {
        {"", 1, ""}, {" /c", 1, ""}, {" /s", 0, "the only line"}, {" /p", 0, "the only line"},
        {" /h", 0, "Printer ready? <y/n>: "}, {" /x", 1, "Unknown Parameter.\r\n"},
    };
    for (const auto& c : cases) {
        // The document started by name and the view command must agree in status, output and
        // message.
        for (const std::string& program : {std::string("./manual"), tooltest::quote(tooltest::selfdocBin()) + " view manual"}) {
            const auto run = runShell("cd " + tooltest::quote(dir) + " && " + program + c.arguments, dir);
            EXPECT_EQ(run.status, c.status) << program << c.arguments;
            // An empty `out` marks the refused cases, so it decides both which error text is
            // expected and whether standard output must be empty.
            EXPECT_EQ(run.err, c.out[0] == '\0' ? refused : "") << program << c.arguments;
            if (c.out[0] == '\0')
                EXPECT_EQ(run.out, "") << program << c.arguments;
            else
                EXPECT_NE(run.out.find(c.out), std::string::npos) << program << c.arguments << "\n" << run.out;
        }
    }
}

TEST_F(Tool, DemoShowsTheBuiltInGuide) {
    // The guide comes with the program: no file is given and the directory is empty. With /s it
    // can be read without a terminal.
    const auto shown = runTool({"demo", "/s"}, dir);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("selfdoc: a document that shows itself"), std::string::npos) << shown.out;
}

// The native document and the two DOS forms go through run, first left open and then closed with
// Esc. The text command is tried on one of the DOS forms.
TEST_F(Tool, RunAndTextReadEveryFormOfDocument) {
    const auto built = tooltest::writeEveryForm(dir);
    ASSERT_EQ(built.status, 0) << built.err;

    // The beginning of a screen row that shows each file's own text. The blanks are part of what
    // is compared, and OWN.EXE is held to a shorter beginning than OLD.EXE.
    const std::pair<const char*, const char*> cases[] = {
        {"native", "native first line    "}, {"OLD.EXE", "dos        first line "}, {"OWN.EXE", "dos        first"}};
    for (const auto& [file, row] : cases) {
        // Without tokens the viewer is still showing its page when the dump is made, so "ended" is
        // false although the command itself finishes with status 0.
        const auto shown = runTool({"run", path(file)}, dir);
        EXPECT_EQ(shown.status, 0) << file << shown.err;
        const nlohmann::json dump = support::parsedDump(shown.out);
        EXPECT_EQ(dump["ended"], false) << file;
        EXPECT_TRUE(support::someRowBegins(dump, row)) << file << "\n" << shown.out;
        // The same file with one key more: Esc ends the viewer, which shows that the false above
        // was not a fixed value.
        const auto left = runTool({"run", path(file), "Esc"}, dir);
        EXPECT_EQ(support::parsedDump(left.out)["ended"], true) << file;
    }
    EXPECT_EQ(runTool({"text", path("OLD.EXE")}, dir).out, "dos        first line\nsecond\n");
    // A wrong option is an error of usage even when the document is good.
    EXPECT_EQ(runTool({"run", path("native"), "--bogus"}, dir).status, 2);
}

TEST_F(Tool, BadCommandLinesGetStatusTwo) {
    writeFile(path("in.txt"), "x\n");
    // The documents and the files a and b named here do not exist. A missing file would give
    // status 1, so status 2 shows that the command line is judged before any file is opened. The
    // cases cover missing names, options without their value, values out of form or range, a
    // fourth toggle and one file too many.
    const std::vector<std::string> cases[] = {
        {},
        {"frobnicate"},
        {"build", path("in.txt")},
        {"build", "-o", path("doc")},
        {"build", path("in.txt"), "-o", path("doc"), "--normal", "1G"},
        {"build", path("in.txt"), "-o", path("doc"), "--toggle", "1G"},
        {"build", path("in.txt"), "-o", path("doc"), "--format", "pdf"},
        {"build", path("in.txt"), "-o", path("doc"), "--width", "wide"},
        {"build", path("in.txt"), "-o", path("doc"), "--width", "5"},
        {"build", path("in.txt"), "-o", path("doc"), "--f2", ""},
        {"build", path("in.txt"), "-o", path("doc"), "--toggle", "1:1", "--toggle", "2:2", "--toggle", "3:3",
         "--toggle", "4:4"},
        {"build", path("in.txt"), "-o", path("doc"), "--bogus"},
        {"build", path("in.txt"), "-o"},
        {"text"},
        {"text", "--bogus"},
        {"text", "--bogus", path("doc")},
        {"text", "--copy=yes", path("doc")},
        {"html", path("doc"), "-o"},
        {"html", path("doc"), "--bogus", "-o", path("page")},
        {"view", path("in.txt"), "--width", "40", "--bogus"},
        {"view", path("in.txt"), "-x"},
        {"demo", "--bogus"},
        {"run", path("doc"), "--tail"},
        {"build", path("in.txt"), "-o", path("doc"), "--no"},
        {"text", path("a"), path("b")},
        {"info", path("a"), path("b")},
    };
    for (const auto& arguments : cases) {
        const auto outcome = runTool(arguments, dir);
        // The empty case has no first argument to print, so the message must test for that before
        // it uses one.
        EXPECT_EQ(outcome.status, 2) << (arguments.empty() ? "" : arguments[0]) << " " << outcome.err;
        // A command's error points to that command's own help.
        const bool command = !arguments.empty() && arguments[0] != "frobnicate";
        // An error within a known command names that command. With no command or an unknown one,
        // the message starts with the program alone and points to the general help.
        const std::string start = command ? "selfdoc " + arguments[0] + ": " : "selfdoc: ";
        const std::string help = command ? "Try 'selfdoc " + arguments[0] + " --help' for its usage.\n"
                                         : "Try 'selfdoc --help' for the commands.\n";
        EXPECT_EQ(outcome.err.rfind(start, 0), 0u) << outcome.err;
        // Takes all that follows the first newline, so the output has to be one line of error and
        // then exactly this hint.
        EXPECT_EQ(outcome.err.substr(outcome.err.find('\n') + 1), help) << outcome.err;
    }
    // Many cases name "doc" as their output, yet only the input file may be there afterwards.
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.txt"}));
    const auto help = runTool({"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("selfdoc build TEXTFILE -o OUT"), std::string::npos);
}

// --help wherever it stands before a "--", never taken for a file or a token.
TEST_F(Tool, EveryCommandHasItsHelp) {
    for (const char* command : {"build", "view", "text", "info", "run", "html", "demo"}) {
        // The second form puts a file that does not exist in front of -h. Help must win, with
        // status 0 and without a word about the file.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{command, "--help"}, std::vector<std::string>{command, path("missing"), "-h"}}) {
            const auto help = runTool(arguments, dir);
            EXPECT_EQ(help.status, 0) << command << help.err;
            EXPECT_EQ(help.err, "") << command;
            EXPECT_EQ(help.out.rfind(std::string("usage: selfdoc ") + command + " ", 0), 0u) << help.out;
        }
    }
    const auto run = runTool({"run", "--help"}, dir);
    // A sample of the token list in run's help: named keys, typed text, numbered keys, mouse
    // moves, groups and a worked command.
    for (const char* line : {"  Esc Enter Backspace Tab Space", "  'text'", "  ext:0xNN", "  move:N  hmove:N",
                             "  [ TOKEN ... ]", "  selfdoc run notes F7 \"'licence'\" Enter PgDn"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    // Asking for help writes nothing, so the directory is still empty before the first file is
    // made below.
    EXPECT_EQ(entries(), (std::vector<std::string>{}));

    writeFile(path("in.txt"), "x\n");
    ASSERT_EQ(runTool({"build", path("in.txt"), "-o", path("doc")}, dir).status, 0);
    // A bare letter is not a token. The message repeats the word and shows it in the quotes it
    // needs, followed by the usual hint.
    const auto letter = runTool({"run", path("doc"), "f"}, dir);
    EXPECT_EQ(letter.status, 2);
    EXPECT_EQ(letter.err,
              "selfdoc run: bad token \"f\": unknown token; a key typed is written in quotes: 'f'\n"
              "Try 'selfdoc run --help' for its usage.\n");
    // After "--" it is a token like any other.
    EXPECT_NE(runTool({"run", path("doc"), "--", "--help"}, dir).err.find("bad token \"--help\""), std::string::npos);
    // A --dir that is not there says so, and one that is a file says that.
    EXPECT_EQ(runTool({"run", path("doc"), "--dir", path("gone"), "Esc"}, dir).err,
              "selfdoc run: --dir " + path("gone") + ": No such file or directory\n"
              "Try 'selfdoc run --help' for its usage.\n");
    // The path exists this time, so the system has no error to report and the words are the tool's
    // own.
    EXPECT_EQ(runTool({"run", path("doc"), "--dir", path("in.txt"), "Esc"}, dir).err,
              "selfdoc run: --dir " + path("in.txt") + ": not a directory\n"
              "Try 'selfdoc run --help' for its usage.\n");
}

}  // namespace

// A document is written as the name asks, but a name that promises a web
// page or a DOS program, without --html or --dos, is warned of.
TEST_F(Tool, NameThatPromisesAnotherFormIsWarnedOf) {
    writeFile(path("in.txt"), "one\n");
    // Letter case does not matter, as the .HTM case shows. The last two cases must stay silent: a
    // name without an extension promises nothing, and with --html the promise is kept. A warning
    // does not change the status.
    const struct {
        std::vector<std::string> options;
        std::string err;
    } cases[] = {
        {{"-o", "notes.html"},
         "selfdoc: warning: notes.html: written as a program for this system; its name promises a web page (--html)\n"},
        {{"-o", "NOTES.HTM"},
         "selfdoc: warning: NOTES.HTM: written as a program for this system; its name promises a web page (--html)\n"},
        {{"-o", "notes.exe"},
         "selfdoc: warning: notes.exe: written as a program for this system; its name promises a DOS program (--dos)\n"},
        {{"-o", "notes"}, ""},
        {{"--html", "-o", "page.html"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"build", "in.txt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // The tool is run from inside the directory because the warning repeats the name as it was
        // given; a full path would then stand in the expected text.
        std::string line = "cd " + tooltest::quote(dir) + " && " + tooltest::quote(tooltest::selfdocBin());
        for (const std::string& argument : arguments) line += " " + tooltest::quote(argument);
        const auto built = runShell(line, dir);
        EXPECT_EQ(built.status, 0) << c.options.back();
        EXPECT_EQ(built.err, c.err) << c.options.back();
    }
    // The name changes nothing in the file: it is a native document and reads back as one.
    EXPECT_EQ(runTool({"text", path("notes.html")}, dir).out, "one\n");
}

// A gzip-packed text (a changelog.gz under /usr/share/doc) builds and shows
// as the text it holds, in the format its name had before ".gz"; a damaged
// one, or one packed by a program selfdoc leaves the unpacking to, is told,
// and nothing is written.
TEST_F(Tool, GzipPackedTextIsUnpacked) {
    // The second file begins with a mark that Markdown would take for a heading, so it shows
    // whether a text was read as Markdown or as plain text.
    writeFile(path("notes.md"), "# Title\n\nsome *text*\n");
    writeFile(path("more.txt"), "# not a heading\n");
    const std::string in = "cd " + tooltest::quote(dir) + " && ";
    // Given two files, gzip -c writes two members one behind the other, and an unpacker that stops
    // after the first would lose the line from more.txt.
    ASSERT_EQ(runShell(in + "{ gzip -c notes.md >notes.md.gz && gzip -c notes.md more.txt >both.txt.gz; }", dir).status, 0);

    ASSERT_EQ(runTool({"build", path("notes.md.gz"), "-o", path("doc")}, dir).status, 0);
    // The name without .gz ends in .md, so the heading is underlined, with five signs for five
    // letters, and the asterisks are gone.
    EXPECT_EQ(runTool({"text", path("doc")}, dir).out, "Title\n═════\n\nsome text\n");
    // Each member of a file that gzip made of two; text, as its name says.
    const auto both = runTool({"build", path("both.txt.gz"), "-o", path("doc")}, dir);
    EXPECT_EQ(both.status, 0) << both.err;
    // Under a .txt name the same marks stay as they were typed, and the second member follows
    // directly on the first.
    EXPECT_EQ(runTool({"text", path("doc")}, dir).out, "# Title\n\nsome *text*\n# not a heading\n");
    const auto viewed = runTool({"view", path("notes.md.gz"), "/s"}, dir);
    EXPECT_EQ(viewed.status, 0) << viewed.err;
    // /s writes the records' own bytes, the toggle codes of the run among them.
    EXPECT_NE(viewed.out.find("some \xE1text\xE1"), std::string::npos) << viewed.out;

    const std::string packed = readFile(path("notes.md.gz"));
    // Half of a good file: what is there is valid but ends too early, which is told apart from
    // damage.
    writeFile(path("short.gz"), packed.substr(0, packed.size() / 2));
    // The header is that of gzip up to the method byte, so the file is taken as gzip and fails
    // only when it is unpacked.
    writeFile(path("bad.gz"), std::string("\x1f\x8b\x08", 3) + "not deflate at all");
    // Packed by another program: only its magic is looked at.
    writeFile(path("notes.xz"), std::string("\xFD" "7zXZ\0", 6) + "rest");
    writeFile(path("notes.bz2"), "BZh9\x31\x41\x59\x26\x53\x59rest");
    writeFile(path("notes.zst"), "\x28\xB5\x2F\xFDrest");
    // A text that happens to begin with the same four characters as a bzip2 file. It must build,
    // so those four alone may not decide.
    writeFile(path("bz.txt"), "BZh9 is a text\n");
    // For a named file the advice holds a command with that name. Standard input has no name to
    // give, so there the advice is a pipeline that ends in the command the user typed.
    const Refusal cases[] = {
        {"build short.gz -o out", "selfdoc: short.gz: its gzip data is cut short\n"},
        {"build bad.gz -o out", "selfdoc: bad.gz: its gzip data is damaged\n"},
        {"view bad.gz /s", "selfdoc: bad.gz: its gzip data is damaged\n"},
        {"build notes.xz -o out", "selfdoc: notes.xz: packed by xz; unpack it first (xz -dc notes.xz)\n"},
        {"view notes.bz2 /s", "selfdoc: notes.bz2: packed by bzip2; unpack it first (bzip2 -dc notes.bz2)\n"},
        {"view - /s <notes.zst",
         "selfdoc: standard input: packed by zstd; unpack it first (... | zstd -dc | selfdoc view -)\n"},
    };
    for (const Refusal& c : cases) expectRefused(c);
    // Has to come before the next build, which writes to this very name.
    EXPECT_NE(::access(path("out").c_str(), F_OK), 0);
    EXPECT_EQ(runTool({"build", path("bz.txt"), "-o", path("out")}, dir).status, 0);
}

// "-" stands for standard input as the text and for standard output as the
// document, as Unix tools take it; a terminal gets neither.
TEST_F(Tool, DashIsTheStandardStreams) {
    // Goes through the dash in all its places: as the text, as the output, as the document for the
    // commands that read one, and last in a terminal, where it is refused.
    writeFile(path("notes.txt"), "from a pipe\n");
    ASSERT_EQ(typed("build - -o piped <notes.txt").status, 0);
    EXPECT_EQ(runTool({"text", path("piped")}, dir).out, "from a pipe\n");

    ASSERT_EQ(runTool({"build", path("notes.txt"), "-o", path("file")}, dir).status, 0);
    // Builds each form twice, to a file and to standard output. The bytes must be equal, and
    // nothing may be on standard error, so the document is the only thing the stream carries.
    for (const char* form : {"", " --dos", " --html"}) {
        ASSERT_EQ(typed(std::string("build notes.txt -o file") + form).status, 0) << form;
        const auto written = typed(std::string("build notes.txt -o -") + form);
        EXPECT_EQ(written.status, 0) << form << written.err;
        EXPECT_EQ(written.err, "") << form;
        EXPECT_EQ(written.out, readFile(path("file"))) << form;
    }
    // The page follows the same rule: it starts at the first byte, with no message before it.
    EXPECT_EQ(typed("html piped -o -").out.rfind("<!DOCTYPE html>", 0), 0u);
    // A document piped into the commands that read one.
    EXPECT_EQ(typed("text - <piped").out, "from a pipe\n");
    // Standard input takes the place of the file name on the first line of info.
    EXPECT_EQ(typed("info - <piped").out.rfind("standard input\n  form ", 0), 0u);
    // There is no file name to make a title from, and the page is called "document".
    EXPECT_NE(typed("html - -o - <piped").out.find("<title>document</title>"), std::string::npos);
    EXPECT_EQ(support::parsedDump(typed("run - Esc <piped").out)["exit_code"], 0);
    // A plain text is refused even though build would take it, and the message lists the three
    // signs by which a document is known.
    expectRefused({"text - <notes.txt", "selfdoc: standard input: not a document: no selfdoc trailer at its end, no "
                                        "DOS program header and no web page at its start\n"});

    // In a terminal (script gives the command one on every stream).
    const auto asTerminal = [&](const std::string& arguments) {
        // script runs the command in a new terminal, and its record goes to /dev/null. The command
        // is quoted twice, once for the shell of this line and once for the shell that script
        // starts. A terminal has one stream for both outputs, so errors arrive in `out`, and that
        // alone is returned.
        return runShell("cd " + tooltest::quote(dir) + " && timeout 10 script -qec " +
                            tooltest::quote(tooltest::quote(tooltest::selfdocBin()) + " " + arguments) + " /dev/null",
                        dir)
            .out;
    };
    // Searches for the sentence and does not compare the whole, because a terminal ends its lines
    // with CR LF.
    EXPECT_NE(asTerminal("build notes.txt -o -").find(
                  "selfdoc: standard output: a terminal takes no document; send it to a file or a program"),
              std::string::npos);
    // Without this refusal the command would sit waiting for typed input; the example in the
    // message is fitted to build.
    EXPECT_NE(asTerminal("build - -o out").find("selfdoc: build -: standard input is the terminal; pipe a text "
                                                "into it, as in: man ls | selfdoc build - -o ls-manual"),
              std::string::npos);
    EXPECT_NE(asTerminal("text -").find("selfdoc: standard input: a terminal, not a document; pipe one in, as in: "
                                        "cat notes | selfdoc text -"),
              std::string::npos);
    // The refused build from the terminal named this file, so it must not be there.
    EXPECT_NE(::access(path("out").c_str(), F_OK), 0);
    writeFile(path("notes.zst"), "\x28\xB5\x2F\xFDrest");
    // The advice repeats the arguments as typed, with "-o out" among them, so that it can be used
    // as it stands.
    expectRefused({"build - -o out <notes.zst",
                   "selfdoc: standard input: packed by zstd; unpack it first (... | zstd -dc | selfdoc build - -o out)\n"});
}

// A word that is no command gets the likely one: the file to show, or the
// command it misspells by a letter or a swap.
TEST_F(Tool, UnknownCommandSuggestsWhatWasMeant) {
    // The file has to exist, for it is the one case where the unknown word names something that
    // view could show.
    writeFile(path("notes.txt"), "x\n");
    // "biuld" has two letters swapped and "tex" lacks one, so each is a single slip away from a
    // command. "frobnicate" is close to none. The dot exists but is a directory, so it is not
    // offered to view.
    const struct {
        const char* word;
        const char* said;
    } cases[] = {
        {"notes.txt", "selfdoc: unknown command 'notes.txt'; to show that file: selfdoc view notes.txt\n"},
        {"biuld", "selfdoc: unknown command 'biuld'; did you mean 'build'?\n"},
        {"tex", "selfdoc: unknown command 'tex'; did you mean 'text'?\n"},
        {"frobnicate", "selfdoc: unknown command 'frobnicate'\n"},
        {".", "selfdoc: unknown command '.'\n"},
    };
    for (const auto& c : cases) {
        const auto outcome = typed(c.word);
        EXPECT_EQ(outcome.status, 2) << c.word;
        // The hint at the general help follows every time, whether or not a suggestion was made.
        EXPECT_EQ(outcome.err, std::string(c.said) + "Try 'selfdoc --help' for the commands.\n") << c.word;
    }
}
