// The window title names the page most of the screen shows, the last page
// once the end is in view.
#include "platform/host/tty/window_title.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitle, NamesThePageInView) {
    const struct {
        long topLine, lineCount;
        const char* title;
    } cases[] = {
        {0, 100, "notes: page 1 of 5"},  {11, 100, "notes: page 1 of 5"}, {12, 100, "notes: page 2 of 5"},
        {72, 100, "notes: page 4 of 5"}, {76, 100, "notes: page 5 of 5"},  // End: the last 24 lines
        {96, 100, "notes: page 5 of 5"}, {0, 10, "notes: page 1 of 1"},    {0, 0, "notes: page 1 of 1"},
        {0, 24, "notes: page 1 of 1"},   {24, 48, "notes: page 2 of 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::titleBytes("notes", terminal::pageInView(c.topLine, c.lineCount)),
                  std::string("\x1b]2;") + c.title + "\a")
            << c.topLine << "/" << c.lineCount;
}

TEST(WindowTitle, ControlBytesOfANameStayOut) {
    EXPECT_EQ(terminal::titleBytes("a\x1b]0;b\x07" "c\x7f" "d", {1, 2}), "\x1b]2;a]0;bcd: page 1 of 2\a");
}

TEST(WindowTitle, C1StaysOutInEitherSpelling) {
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"a\xC2\x9B" "31mb", "a31mb"},           // U+009B, CSI, in UTF-8
        {"a\x9B" "31mb\x90x", "a31mbx"},         // CSI and DCS as single bytes
        {"a\xC2\x80\xC2\x9F" "b", "ab"},         // the ends of the range
        {"caf\xC3\xA9 \xC2\xA0\xE2\x86\x92", "caf\xC3\xA9 \xC2\xA0\xE2\x86\x92"},  // é, NBSP, an arrow
        {"x\xE2\x86", "x"},                      // a sequence cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::titleBytes(c.name, {1, 2}), std::string("\x1b]2;") + c.kept + ": page 1 of 2\a") << c.name;
}

}  // namespace
