// Markdown tables wider than the row: the cells' text wrapped inside the
// grid, words whole; the frame made smaller before the grid is given up; the
// "column: value" records only where no grid fits, without empty cells.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::Lines;
using builttest::markdown;
using builttest::withWidth;

// The rows as text: box characters as ASCII (+ - |), the runs' codes gone.
Lines drawn(const Lines& rows) {
    Lines out;
    for (std::string row : rows) {
        for (const char* code : {"$1", "$2", "$3"})
            for (std::size_t at = row.find(code); at != std::string::npos; at = row.find(code)) row.erase(at, 2);
        for (char& c : row) {
            const auto b = static_cast<unsigned char>(c);
            if (b == 0xC4) c = '-';
            else if (b == 0xB3) c = '|';
            else if (b >= 0xB4 && b <= 0xDA) c = '+';
        }
        out.push_back(row);
    }
    return out;
}

TEST(TableLayout, CellsWrapInsideNarrowerColumns) {
    const std::string table =
        "| Option | What it does | Default |\n|---|---|--:|\n"
        "| `--width N` | wraps the lines to N columns | 80 |\n| `-q` | | no |\n";
    EXPECT_EQ(drawn(markdown(table, withWidth(48))), (Lines{
                                                         "+-----------+------------------+---------+",
                                                         "| Option    | What it does     | Default |",
                                                         "+-----------+------------------+---------+",
                                                         "| --width N | wraps the lines  |      80 |",
                                                         "|           | to N columns     |         |",
                                                         "| -q        |                  |      no |",
                                                         "+-----------+------------------+---------+",
                                                     }));
    // Narrower still, the blanks beside the text go before the text's room.
    EXPECT_EQ(drawn(markdown(table, withWidth(40))), (Lines{
                                                         "+---------+------------------+-------+",
                                                         "|Option   |What it does      |Default|",
                                                         "+---------+------------------+-------+",
                                                         "|--width N|wraps the lines to|     80|",
                                                         "|         |N columns         |       |",
                                                         "|-q       |                  |     no|",
                                                         "+---------+------------------+-------+",
                                                     }));
    // The runs' codes count: the header's three and the code's are the 6 + 2 columns left over.
    for (const std::string& row : builttest::lines(table, withWidth(48))) EXPECT_LE(row.size(), 48u) << row;
}

TEST(TableLayout, AGridOfShortCellsLosesItsPaddingBeforeItsGrid) {
    std::string table = "|";
    for (int c = 0; c < 9; ++c) table += " Col" + std::to_string(c) + "x |";
    table += "\n|";
    for (int c = 0; c < 9; ++c) table += "---|";
    table += "\n|";
    for (int c = 0; c < 9; ++c) table += " \xE2\x9C\x93 |";  // ✓
    const Lines rows = drawn(markdown(table, withWidth(60)));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], "|Col0x|Col1x|Col2x|Col3x|Col4x|Col5x|Col6x|Col7x|Col8x|");
    EXPECT_EQ(rows[3], "|\xFB    |\xFB    |\xFB    |\xFB    |\xFB    |\xFB    |\xFB    |\xFB    |\xFB    |");
}

TEST(TableLayout, RecordsOnlyWhereNoGridFitsAndWithoutEmptyCells) {
    EXPECT_EQ(markdown("| Name | Text | Note |\n|---|---|---|\n| a | " + std::string(30, 'x') + " |  |", withWidth(24)),
              (Lines{"$2Name$2: a", "$2Text$2:", "      " + std::string(18, 'x'), "      " + std::string(12, 'x')}));
}

}  // namespace
