/*
 * Writes bytes to the emulated DOS console from a table of cases, then checks where the cursor
 * ends, what the screen holds and what reached the host. Each case runs twice on a fresh machine,
 * once as a block through dos::writeHandle and once byte by byte through dos::displayOutput, and
 * both must end alike. The services take no machine argument, so the machine and the host are
 * joined by pc::Attach before the first call. A few marked cells, stored before the write, show
 * what was moved, kept or recoloured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/services.hpp"
#include "tests/pc/test_host.hpp"

namespace {

struct ConsoleCase {
    const char* name;
    int row, col;       // cursor before
    std::string bytes;  // written to standard output
    int endRow, endCol;
    // Looks at the screen after the write; null where the cursor and the host's bytes tell enough.
    std::function<void(const pc::Machine&)> check;
};

TEST(Console, WritesAtTheCursorAndMovesItAsDosDoes) {
    const ConsoleCase cases[] = {
        {"CR goes to column 0", 5, 10, "\r", 5, 0, nullptr},
        {"LF goes down a row in the same column", 5, 10, "\n", 6, 10, nullptr},
        {"BS at column 0 stays", 3, 0, "\b", 3, 0, nullptr},
        {"BS goes left and erases nothing", 3, 5, "\b", 3, 4,
         [](const pc::Machine& m) { EXPECT_EQ(m.charAt(3, 4), 'Q'); }},
        {"BEL rings and writes nothing", 3, 5, "\a", 3, 5,
         [](const pc::Machine& m) {
             EXPECT_EQ(m.bells, 1u);
             EXPECT_EQ(m.charAt(3, 5), ' ');
         }},
        {"a character keeps the cell's attribute", 0, 0, "Z", 0, 1,
         [](const pc::Machine& m) {
             EXPECT_EQ(m.charAt(0, 0), 'Z');
             // The cell had 0x4F before the write, and a plain character replaces the character
             // byte alone.
             EXPECT_EQ(m.attrAt(0, 0), 0x4F);
         }},
        {"column 79 wraps to the next row", 2, 79, "ab", 3, 1,
         [](const pc::Machine& m) {
             // The 'a' fills column 79 and the cursor goes to column 0 of row 3; the 'b' lands
             // there and leaves it at column 1.
             EXPECT_EQ(m.charAt(2, 79), 'a');
             EXPECT_EQ(m.charAt(3, 0), 'b');
         }},
        {"LF on row 24 scrolls the whole screen", 24, 3, "\n", 24, 3,
         [](const pc::Machine& m) {
             EXPECT_EQ(m.charAt(0, 0), 'X');  // was row 1
             EXPECT_EQ(m.charAt(23, 3), 'Y');  // was row 24
             for (int col = 0; col < 80; ++col) {
                 EXPECT_EQ(m.charAt(24, col), ' ');
                 // Just columns 0 and 3 of this row were given 0x1E beforehand, so finding it in
                 // all 80 shows that the blank row was coloured by the scroll.
                 EXPECT_EQ(m.attrAt(24, col), 0x1E);  // the cursor cell's attribute
             }
         }},
        {"wrap on row 24 scrolls", 24, 79, "ab", 24, 1,
         [](const pc::Machine& m) {
             // The 'a' was written on row 24 and lifted to row 23 by the scroll that its own wrap
             // caused; the 'b' then starts the new row.
             EXPECT_EQ(m.charAt(23, 79), 'a');
             EXPECT_EQ(m.charAt(24, 0), 'b');
             EXPECT_EQ(m.charAt(0, 0), 'X');
             // The new row takes the attribute of column 0, where the cursor
             // went, not that of column 79, where the character was written.
             for (int col = 1; col < 80; ++col) EXPECT_EQ(m.attrAt(24, col), 0x1E) << col;
         }},
    };
    for (const ConsoleCase& c : cases) {
        for (const bool byHandle : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byHandle ? " (40h)" : " (02h)"));
            pc::Machine m;
            pctest::TestHost host;
            pc::Attach attach(m, host);
            // These cells go straight into video memory, past the console, so the host's record
            // still holds nothing but the case's own bytes.
            m.video.putCell(1, 0, 'X', 0x07);
            m.video.putCell(3, 4, 'Q', 0x07);
            m.video.putCell(0, 0, ' ', 0x4F);
            m.video.putCell(24, 3, 'Y', 0x1E);
            m.video.putCell(24, 0, ' ', 0x1E);
            bios::setCursorPosition(static_cast<std::uint8_t>(c.row), static_cast<std::uint8_t>(c.col));
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
            if (byHandle) {
                std::uint16_t written = 0;
                ASSERT_TRUE(dos::writeHandle(dos::STDOUT_HANDLE, bytes,
                                             static_cast<std::uint16_t>(c.bytes.size()), written));
                EXPECT_EQ(written, c.bytes.size());
            } else {
                for (std::uint8_t b : c.bytes) dos::displayOutput(b);
            }
            const bios::CursorState cursor = bios::getCursor();
            EXPECT_EQ(cursor.row, c.endRow);
            EXPECT_EQ(cursor.col, c.endCol);
            EXPECT_EQ(host.console, c.bytes);  // every byte, the bell included
            if (c.check) c.check(m);
            // Wrapping and scrolling at the bottom row must not store beyond the display's memory.
            EXPECT_EQ(m.video.droppedWrites, 0u);
        }
    }
}

}  // namespace
