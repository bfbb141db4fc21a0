/*
 * Checks the screen of the emulated PC through the BIOS calls for cursor, scrolling and characters
 * and through direct stores to video memory, then the command tail and the program image. Most
 * tests prepare some cells, call a service and read the machine's state directly. The services
 * work on whichever machine a pc::Attach currently joins to a host, so that object must be alive
 * during the call, and tests with several machines attach them one after another.
 */
#include <gtest/gtest.h>

#include "core/services.hpp"
#include "tests/pc/test_host.hpp"

namespace {

// Every cell a different character, so a moved row shows where it came from.
void fillScreen(pc::Machine& m) {
    // Row 0 is all 'A' and row 24 all 'Y'; the attribute is the column number, so a cell moved
    // sideways shows as well.
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            m.video.putCell(row, col, static_cast<std::uint8_t>('A' + row), static_cast<std::uint8_t>(col));
}

TEST(VideoBios, StartsAsDosLeavesThePc) {
    const pc::Machine m;
    // A cell is two bytes, the character at the even offset and its attribute after it.
    for (std::size_t i = 0; i < pc::VIDEO_BYTES; i += 2) {
        ASSERT_EQ(m.video.bytes[i], 0x20);
        ASSERT_EQ(m.video.bytes[i + 1], 0x07);
    }
    EXPECT_EQ(m.bios.row, 0);
    EXPECT_EQ(m.bios.col, 0);
    EXPECT_EQ(m.bios.start, 6);
    EXPECT_EQ(m.bios.end, 7);
    EXPECT_EQ(m.bios.border, 0);
    EXPECT_TRUE(m.blink());
    EXPECT_TRUE(m.cursorVisible());
}

TEST(VideoBios, ScrollOfZeroLinesBlanksOnlyTheWindow) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    fillScreen(m);
    // A count of 0 clears the whole window. The arguments after the attribute are top, left,
    // bottom and right, all inclusive: here rows 2 to 4 and columns 3 to 5, nine cells.
    bios::scrollUp(0, 0x1E, 2, 3, 4, 5);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const bool inside = row >= 2 && row <= 4 && col >= 3 && col <= 5;
            EXPECT_EQ(m.charAt(row, col), inside ? ' ' : 'A' + row) << row << "," << col;
            EXPECT_EQ(m.attrAt(row, col), inside ? 0x1E : col) << row << "," << col;
        }
    }
}

TEST(VideoBios, ScrollOfSomeLinesMovesTheWindowUp) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    fillScreen(m);
    bios::scrollUp(2, 0x70, 1, 0, 4, 79);
    // The window is rows 1 to 4, holding B, C, D and E. Two lines up leaves D and E on rows 1 and
    // 2 and blanks on 3 and 4, while A and F outside it stay.
    const char expected[] = {'A', 'D', 'E', ' ', ' ', 'F'};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(m.charAt(row, 40), expected[row]) << row;
    }
    EXPECT_EQ(m.attrAt(4, 40), 0x70);
    // A moved cell brings its attribute along, here the column number 40; the scroll's own 0x70
    // goes to the blanked rows.
    EXPECT_EQ(m.attrAt(2, 40), 40);
}

TEST(VideoBios, CharacterWritesStayAtTheCursorAndRunOnPastTheRow) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    // An attribute unlike the one written below, so that the change at the start of row 2 can be
    // seen.
    m.video.putCell(2, 0, ' ', 0x4E);
    bios::setCursorPosition(1, 78);
    // Three characters from column 78 fill columns 78 and 79 and then column 0 of the next row.
    bios::writeCharAttr('A', 0x1F, 3);
    EXPECT_EQ(m.charAt(1, 78), 'A');
    EXPECT_EQ(m.attrAt(1, 79), 0x1F);
    EXPECT_EQ(m.charAt(2, 0), 'A');
    EXPECT_EQ(m.charAt(2, 1), ' ');
    bios::setCursorPosition(2, 0);
    bios::writeChar('z', 1);
    EXPECT_EQ(m.charAt(2, 0), 'z');
    EXPECT_EQ(m.attrAt(2, 0), 0x1F);  // 0Ah keeps what 09h left
    // Neither call moves the cursor, so it is still where it was last set.
    const bios::CursorState cursor = bios::getCursor();
    EXPECT_EQ(cursor.row, 2);
    EXPECT_EQ(cursor.col, 0);
}

TEST(VideoBios, CursorShapeHidesFromStartLine20h) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    // Bit 0x20 of the start line hides the cursor. 0x1F is the largest start without that bit and
    // leaves it visible, even with an end line below the start.
    bios::setCursorShape(0x20, 0x00);
    EXPECT_FALSE(m.cursorVisible());
    EXPECT_EQ(bios::getCursor().start, 0x20);
    bios::setCursorShape(0x1F, 0x07);
    EXPECT_TRUE(m.cursorVisible());
    bios::setBorder(0x01);
    EXPECT_EQ(m.bios.border, 1);
}

TEST(VideoBios, EachDisplayAnswersAsItsAdapter) {
    struct Case {
        pc::Display display;
        std::uint16_t ega;     // BX after 12h with BX = 0010h
        int videoMode;         // equipment list bits 4-5
        std::uint16_t segment;
    } cases[] = {
        {pc::Display::EgaColour, 0x0003, 2, 0xB800},
        {pc::Display::EgaMono, 0x0103, 3, 0xB000},
        {pc::Display::CgaColour, 0x0010, 2, 0xB800},
        {pc::Display::Mda, 0x0010, 3, 0xB000},
    };
    for (const Case& c : cases) {
        pc::Machine m(c.display);
        pctest::TestHost host;
        pc::Attach attach(m, host);
        // Without an EGA the call changes nothing and BX comes back as 0x0010, which is how a
        // program tells the older adapters apart.
        EXPECT_EQ(bios::egaInformation(0x0010), c.ega);
        EXPECT_EQ((bios::equipmentList() >> 4) & 3, c.videoMode);
        EXPECT_EQ(m.displaySegment(), c.segment);
    }
}

TEST(VideoMemory, StoresOutsideTheDisplaysMemoryAreDroppedAndCounted) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    vram::storeCell(0xB800, 0x0000, 'a', 0x1E);
    // Segments count in steps of 16 bytes: B810h lies 10h above B800h, which makes 100h bytes.
    vram::storeByte(0xB810, 0x0000, 'b');  // the same byte as B800h:0100h
    vram::storeByte(0xB800, 0x7FFF, 'c');
    EXPECT_EQ(m.video.droppedWrites, 0u);
    // Colour memory is 8000h bytes long, so 7FFFh was the last that could be stored and this is
    // the first one past it.
    vram::storeByte(0xB800, 0x8000, 'd');
    vram::storeByte(0xB000, 0x0000, 'e');  // the monochrome segment on a colour display
    EXPECT_EQ(m.video.droppedWrites, 2u);
    EXPECT_EQ(m.charAt(0, 0), 'a');
    EXPECT_EQ(m.attrAt(0, 0), 0x1E);
    EXPECT_EQ(m.video.bytes[0x100], 'b');
    EXPECT_EQ(m.video.bytes[0x7FFF], 'c');
}

// The cell store keeps no machine of its own: once the last one is
// detached, a store is an error that names itself.
TEST(VideoMemory, ACellStoredWithNoMachineRunningStops) {
    {
        pc::Machine m;
        pctest::TestHost host;
        pc::Attach attach(m, host);
        vram::storeCell(0xB800, 0x0000, 'a', 0x1E);
        EXPECT_EQ(m.charAt(0, 0), 'a');
    }
    // The death test runs the call in a child process, so the stop does not take the other tests
    // with it.
    EXPECT_DEATH(vram::storeCell(0xB800, 0x0000, 'a', 0x1E), "a service was called with no machine running");
}

// A fill, or a run of characters, leaves video memory (and the count of
// dropped stores) as the same cells stored one by one: whole, past the end,
// wrapping the offset, at another segment that reaches the display's memory,
// and at one that does not.
TEST(VideoMemory, AFillOrARunIsTheCellsStoredOneByOne) {
    struct Case {
        // The third case runs past the end: from 7FF8h four cells fit and two do not. In the
        // fourth the first cell lies outside at FFFEh and the offset then wraps, so the other two
        // land at 0 and 2.
        std::uint16_t segment, offset, count;
    } cases[] = {
        {0xB800, 0x0000, 1920}, {0xB800, 0x0003, 7},   {0xB800, 0x7FF8, 6},
        {0xB800, 0xFFFE, 3},    {0xB810, 0x0002, 130}, {0xB000, 0x0000, 5},
        {0xB800, 0x0001, 39},  // a block of cells, a run of four and single ones, at an odd offset
        {0xB800, 0x7FE0, 16},  // sixteen characters at once, up to the last cell
        {0xB800, 0x7FE2, 16},  // and one cell past it
    };
    std::uint8_t chars[1920];
    // The values repeat only after 256 characters, so a run copied from a wrong place or shifted
    // by a few cells shows up.
    for (std::size_t i = 0; i < sizeof chars; ++i) chars[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (const Case& c : cases) {
        // Two pairs to compare: filled against stored, and ran against storedRun. Each starts as a
        // new machine and is attached in a block of its own, so that just one is attached at a
        // time.
        pc::Machine filled, ran, stored, storedRun;
        pctest::TestHost host;
        {
            pc::Attach attach(filled, host);
            vram::fillCells(c.segment, c.offset, c.count, 0x00, 0x1E);
        }
        {
            pc::Attach attach(ran, host);
            vram::storeCells(c.segment, c.offset, chars, c.count, 0x1E);
        }
        {
            pc::Attach attach(stored, host);
            // The cast wraps the offset at 16 bits as the PC does: FFFEh + 2 becomes 0, not
            // 10000h.
            for (std::uint16_t i = 0; i < c.count; ++i)
                vram::storeCell(c.segment, static_cast<std::uint16_t>(c.offset + 2 * i), 0x00, 0x1E);
        }
        {
            pc::Attach attach(storedRun, host);
            for (std::uint16_t i = 0; i < c.count; ++i)
                vram::storeCell(c.segment, static_cast<std::uint16_t>(c.offset + 2 * i), chars[i], 0x1E);
        }
        EXPECT_EQ(filled.video.bytes, stored.video.bytes) << c.segment << ":" << c.offset;
        // Equal bytes alone would not show whether the bulk call counted the cells that fell
        // outside.
        EXPECT_EQ(filled.video.droppedWrites, stored.video.droppedWrites) << c.segment << ":" << c.offset;
        EXPECT_EQ(ran.video.bytes, storedRun.video.bytes) << c.segment << ":" << c.offset;
        EXPECT_EQ(ran.video.droppedWrites, storedRun.video.droppedWrites) << c.segment << ":" << c.offset;
    }
}

TEST(ProgramPrefix, CommandTailAsDosStoresIt) {
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    EXPECT_EQ(psp::bytes()[0x80], 0x00);
    EXPECT_EQ(psp::bytes()[0x81], 0x0D);
    m.setCommandTail(" /s");
    // The length byte at 80h counts the text without the carriage return that ends it: 3 for "
    // /s".
    const std::uint8_t expected[] = {0x03, ' ', '/', 's', 0x0D};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(psp::bytes()[0x80 + i], expected[i]) << i;
    m.setCommandTail(std::string(200, 'x'));
    // The prefix is 256 bytes long. A tail is cut to 126 characters, 81h to FEh, which leaves FFh
    // for the carriage return.
    EXPECT_EQ(psp::bytes()[0x80], 126);
    EXPECT_EQ(psp::bytes()[0xFF], 0x0D);
}

TEST(ProgramImage, HeaderAndRecordsFromTheImage) {
    const std::uint8_t bytes[0x30] = {};
    pc::Machine m;
    pctest::TestHost host;
    pc::Attach attach(m, host);
    m.setImage(bytes, sizeof bytes, 0x2A);
    // The addresses are compared, not the contents: the machine uses the caller's image in place,
    // so the bytes must live as long as it is used.
    EXPECT_EQ(image::header(), bytes);
    EXPECT_EQ(image::firstRecord(), bytes + 0x2A);
}

}  // namespace
