// F2 and F3: the start line after the top line or after the match on the
// screen, the marker byte as the pattern, and the page above after a miss.
#include <gtest/gtest.h>

#include "tests/search/search_run.hpp"

using namespace searchtest;

namespace {

constexpr std::uint8_t HIGHLIGHT = 0x4F;

std::string marked(const std::string& text, char marker) { return text + std::string(1, marker) + " end"; }


std::vector<std::string> markersOn40And41() {
    auto lines = numberedLines(100);
    lines[40] = marked("reg ", '\0');
    lines[41] = marked("reg ", '\0');
    return lines;
}

}  // namespace

TEST(SectionJump, F2FindsLine40ThenTheRepeatFindsLine41) {
    walk(markersOn40And41(), {{"F2 from 0", {"F2"}, "line 24", cellRun(16, 4, 1), 0},
                              {"repeat", {"'r'"}, "line 24", cellRun(17, 4, 1), 0}});
}

TEST(SectionJump, ASecondF2StartsBehindTheMatchAndWrapsBackToIt) {
    walk(markersOn40And41(), {{"F2", {"F2"}, "line 24", cellRun(16, 4, 1), 0},
                              {"F2 again: 42 to 99, then 1 to 40", {"F2"}, "line 24", cellRun(16, 4, 1), 0}});
}

TEST(SectionJump, FromTheTopTheWrapExaminesLineOne) {
    auto lines = numberedLines(100);
    lines[1] = marked("reg ", '\0');
    walk(lines, {{"F2 from 0", {"F2"}, "line 0", cellRun(1, 4, 1), 0}});
}

TEST(SectionJump, NoMarkerRingsAndShowsThePageFromTheLineBeforeS) {
    auto lines = numberedLines(100);
    lines[29] = "buoy";
    walk(lines, {{"F2 from 30, nothing", join({toTopLine30(), {"F2"}}), "line 30", {}, 1}});
    walk(lines, {{"buoy on row 5 of the page from 24", {"'f'", "'buoy'", "Enter"}, "line 24",
                  cellRun(5, 0, 4), 0},
                 {"F2 starts at 30 and comes back to 29", {"F2"}, "buoy", {}, 1}});
}

TEST(SectionJump, F3LooksForFFhOnly) {
    auto lines = numberedLines(100);
    lines[60] = marked("vendor ", '\xFF');
    lines[61] = marked("vendor ", '\xDF');
    walk(lines, {{"F3 from 0", {"F3"}, "line 48", cellRun(12, 7, 1), 0},
                 {"F3 again passes over DFh", {"F3"}, "line 48", cellRun(12, 7, 1), 0}});
}

TEST(SectionJump, FromTheLastLineTheStartIsLineZero) {
    // 97 lines: four PgDn put line 96, the last one, at the top.
    auto lines = numberedLines(97);
    walk(lines, {{"no marker: the page from 0", join({repeated("PgDn", 4), {"F2"}}), "line 0", {}, 1}});
    lines[96] = marked("reg ", '\0');
    walk(lines, {{"the marker on the top line itself", join({repeated("PgDn", 4), {"F2"}}), "reg   end",
                  cellRun(0, 4, 1), 0}});
}

TEST(SectionJump, AFindThatFailsAfterAJumpStaysAtTheTopLine) {
    walk(markersOn40And41(), {{"F2", {"F2"}, "line 24", cellRun(16, 4, 1), 0},
                              {"find nothing", {"'f'", "'zzz'", "Enter"}, "line 24", {}, 1}});
}

TEST(SectionJump, ARepeatAfterF2LooksForTheMarkerNotTheText) {
    auto lines = markersOn40And41();
    lines[45] = "tide";
    lines[47] = "tide";
    walk(lines, {{"find tide", {"'f'", "'tide'", "Enter"}, "line 24", cellRun(21, 0, 4), 0},
                 {"F2 behind it wraps to 40", {"F2"}, "line 24", cellRun(16, 4, 1), 0},
                 {"repeat: the marker on 41", {"'r'"}, "line 24", cellRun(17, 4, 1), 0}});
}

TEST(SectionJump, AfterAnotherCommandTheStartIsTheLineAfterTheTopLine) {
    // The match on row 5 is forgotten by the PgDn: S is 49, not 54, so the
    // marker on line 54 is found in the first pass.
    auto lines = numberedLines(100);
    lines[29] = "buoy";
    lines[54] = marked("reg ", '\0');
    walk(lines, {{"buoy on row 5", {"'f'", "'buoy'", "Enter"}, "line 24", cellRun(5, 0, 4), 0},
                 {"PgDn, F2", {"PgDn", "F2"}, "line 48", cellRun(6, 4, 1), 0}});
}
