// F1: the box of the keys over the page, in its window's colour, until Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

// The 16 lines of the box, code page 437 bytes.
std::vector<std::string> expectedBox() {
    // Each line comes to 39 columns: the top one is a corner, 4 rules, 25 characters of title, 8
    // rules and a corner. Three lines of heading, 12 keys and the bottom rule make the 16.
    const std::string h(1, '\xC4');
    auto rule = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += h;
        return s;
    };
    std::vector<std::string> box;
    box.push_back("\xDA" + rule(4) + " ESC: Return to Document " + rule(8) + "\xBF");
    box.push_back("\xB3" + std::string(30, ' ') + "Help   \xB3");
    box.push_back("\xC3" + rule(37) + "\xB4");
    const char* keys[12][2] = {{"F1", "Help       (This Screen )"}, {"F2", "Registration Information"},
                               {"F3", "Vendor Information"},        {"F, F7", "Find Word or Phrase"},
                               {"R, F8", "Repeat Find"},            {"PgUp", "Up a Screen"},
                               {"PgDn", "Down a Screen"},           {"UpKey", "Up a Line"},
                               {"DnKey", "Down a Line"},            {"Alt-H", "Hardcopy (Print Document)"},
                               {"(0-9)", "Go to Page Number"},      {"ESC", "Exit Document"}};
    // A key may have at most 6 characters and a description at most 27, since the padding is an
    // unsigned subtraction that would wrap round to a huge length. A row is then 2 + 6 + 3 + 27 +
    // 1 = 39 columns.
    for (auto& key : keys) {
        std::string k = key[0], d = key[1];
        box.push_back("\xB3 " + k + std::string(6 - k.size(), ' ') + ":  " + d +
                      std::string(27 - d.size(), ' ') + "\xB3");
    }
    box.push_back("\xC0" + rule(37) + "\xD9");
    return box;
}

// Takes the raw screen bytes, so the line-drawing characters compare directly with those of
// expectedBox().
std::string bytesAt(const script::RunResult& r, int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(r.charAt(row, col + i)));
    return s;
}

std::vector<std::uint8_t> document() { return testdoc::numbered(100); }

}  // namespace

TEST(HelpBox, ShowsTheKeysInTheWindowColour) {
    struct Case {
        const char* what;
        bool monochrome;
        const char* tail;
        std::uint8_t pair3Attr;
        std::uint8_t windowAttr;
    };
    // The window takes the colour of pair 3, as the change to 2Eh shows, and /s makes no
    // difference to that. In monochrome the pair is set to 2Eh as well, yet the window must come
    // out as 0Fh.
    for (const Case& c : {Case{"colour", false, "", 0x1C, 0x1C}, Case{"pair 3 changed", false, "", 0x2E, 0x2E},
                          Case{"standard output", false, " /s", 0x1C, 0x1C},
                          Case{"monochrome", true, "", 0x2E, 0x0F}}) {
        SCOPED_TRACE(c.what);
        layout::ImageHeader header;
        // The pairs count from 1 and the array from 0, so index 2 is pair 3.
        header.toggleAttr[2] = c.pair3Attr;
        script::RunOptions options;
        options.monochrome = c.monochrome;
        options.tail = c.tail;
        // The same run without F1 tells what the page looks like under the box, so everything
        // outside the window can be compared with it.
        script::RunResult plain = script::runDocument(testdoc::numbered(100, header), options, {"PgDn"});
        script::RunResult r = script::runDocument(testdoc::numbered(100, header), options, {"PgDn", "F1"});
        EXPECT_FALSE(r.ended);
        auto box = expectedBox();
        for (int row = 0; row < 16; ++row) EXPECT_EQ(bytesAt(r, row, 0, 39), box[row]) << row;
        // The coloured window is larger than the box: rows 0 to 16 and columns 0 to 40, against
        // rows 0 to 15 and columns 0 to 38. Columns 41 to 79 must still show the page.
        for (int row = 0; row <= 16; ++row) {
            for (int col = 0; col <= 40; ++col) EXPECT_EQ(r.attrAt(row, col), c.windowAttr) << row << "," << col;
            EXPECT_EQ(bytesAt(r, row, 41, 39), bytesAt(plain, row, 41, 39)) << row;
            EXPECT_EQ(r.attrAt(row, 41), plain.attrAt(row, 41)) << row;
        }
        EXPECT_EQ(bytesAt(r, 16, 0, 41), std::string(41, ' '));
        for (int row = 17; row < 25; ++row) EXPECT_EQ(r.screenRow(row), plain.screenRow(row)) << row;
        // The hidden cursor rests at the start of the blank row under the box.
        EXPECT_EQ(r.cursor.row, 16);
        EXPECT_EQ(r.cursor.col, 0);
        EXPECT_FALSE(r.cursor.visible);
    }
}

TEST(HelpBox, OnlyACodeOf1BhClosesIt) {
    script::RunResult shown = script::runDocument(document(), {}, {"PgDn", "F1"});
    script::RunResult page = script::runDocument(document(), {}, {"PgDn"});
    // Other keys, F1 again among them, are read and dropped.
    script::RunResult kept =
        script::runDocument(document(), {}, {"PgDn", "F1", "F1", "'x'", "PgDn", "Enter", "click", "move:40", "'5'"});
    // Had a dropped key reached the page or closed the box, some row would differ from the run
    // that stopped at the first F1.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(kept.screenRow(row), shown.screenRow(row)) << row;
    for (const char* close : {"Esc", "right", "ext:0x1B"}) {
        SCOPED_TRACE(close);
        // The second PgDn is pressed while the box is open. The page after closing must equal the
        // one after a single PgDn, so the key was neither acted on nor kept for later.
        script::RunResult r = script::runDocument(document(), {}, {"PgDn", "F1", "PgDn", close});
        EXPECT_FALSE(r.ended);
        for (int row = 0; row < 25; ++row) EXPECT_EQ(r.screenRow(row), page.screenRow(row)) << row;
        // The text alone would not show a window colour left behind, so the attributes of the top
        // row are compared too.
        EXPECT_EQ(r.attrRow(0), page.attrRow(0));
    }
}

// The search marks its match on row 5. After F1 and Esc that row must have the attributes of a
// page on which nothing was searched, so closing the box does not bring the highlight back.
TEST(HelpBox, ClosingItTakesAwayAMatchHighlight) {
    script::RunResult r = script::runDocument(document(), {}, {"'f'", "'line 5'", "Enter", "F1", "Esc"});
    script::RunResult page = script::runDocument(document(), {}, {});
    EXPECT_EQ(r.attrRow(5), page.attrRow(5));
}
