// The DOS program tells why the text copy could not be created, in the words
// of the error code DOS gave it: a directory of the copy's name stands in the
// way (MS-DOS answers 5, access denied; DOSBox 2, file not found).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "tests/dos/dosbox.hpp"
#include "tests/support/documents.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DosTextCopy, AFailedCreateSaysWhy) {
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) GTEST_SKIP() << missing;
    const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(testdoc::numbered(30));
    ASSERT_TRUE(program.ok()) << program.error();
    dosbox::Drive drive;
    drive.write("DOC.EXE", program.value());
    const std::string keys = std::string("\0\x21", 2) + "yx\x1B";  // Alt-F, yes, a key for the message, Esc
    drive.write("K.KEY", Bytes(keys.begin(), keys.end()));
    std::string error;
    ASSERT_TRUE(drive.run({"md README.TXT", "DOC.EXE /s < K.KEY > O.OUT"}, error)) << error;
    const Bytes out = drive.read("O.OUT");
    const std::string told = "\x07" "Cannot create README.TXT: file not found.";
    EXPECT_NE(std::search(out.begin(), out.end(), told.begin(), told.end()), out.end())
        << std::string(out.begin(), out.end());
}

}  // namespace
