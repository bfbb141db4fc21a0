/*
 * Generates repeatable text from a seeded number generator. manualText picks a width for each
 * line, and line fills it with indentation and words. Both draw from the same Random, so adding,
 * dropping or reordering one draw changes the text after it, and with it what the benchmarks
 * measure.
 */
#include "bench/documents.hpp"

#include <array>
#include <cstdint>

namespace bench {
namespace {

// A linear congruential generator that relies on unsigned wraparound modulo 2^64. The shift by 33
// keeps the upper 31 bits, because the low bits of such a generator repeat after short periods.
struct Random {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // n must be above 0, as it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

constexpr std::array<const char*, 48> words = {
    "the", "page", "key", "document", "screen", "line", "press", "to", "a", "of", "and",
    "find", "repeat", "printer", "file", "copy", "section", "status", "mouse", "button",
    "text", "shows", "next", "previous", "with", "is", "in", "for", "each", "search",
    "word", "help", "number", "jump", "end", "home", "cursor", "colour", "manual",
    "program", "display", "when", "may", "be", "on", "lines", "at", "DOS"};

// The code page 437 toggle bytes E0h, E1h, E2h as UTF-8.
constexpr std::array<const char*, 3> toggles = {"\u03B1", "\u00DF", "\u0393"};

// A line of about `width` cells.
std::string line(Random& rng, int width) {
    std::string out;
    int cells = 0;  // as the viewer draws them
    // 28 lines in 100 are indented, and a fifth of those get a second tab.
    int tabs = rng.below(100) < 28 ? 1 + (rng.below(100) < 20) : 0;
    for (int i = 0; i < tabs; ++i) {
        out += '\t';
        cells += 8;  // widths count cells: the viewer draws a tab as 8 blanks
    }
    if (rng.below(1000) < 18) {
        out += '\f';
        ++cells;
    }
    // The toggled word is one of the first six, so a line that ends before reaching it shows none.
    int toggle = rng.below(100) < 6 ? rng.below(3) : -1;
    int toggleAt = toggle >= 0 ? rng.below(6) : -1;
    // Tabs may already fill the width: two take 16 cells, so at width 10 no word is written.
    for (int word = 0; cells < width; ++word) {
        const char* w = words[static_cast<std::size_t>(rng.below(static_cast<int>(words.size())))];
        std::string piece = w;
        // At width 20 with 15 cells used, "button" would need 15 + 6 + 1 = 22, so the line ends at
        // 15. The first word is exempt.
        if (cells + static_cast<int>(piece.size()) + 1 > width && word > 0) break;
        if (word > 0) {
            out += ' ';
            ++cells;
        }
        if (word == toggleAt) {
            out += toggles[static_cast<std::size_t>(toggle)] + piece + toggles[static_cast<std::size_t>(toggle)];
        } else {
            out += piece;
        }
        cells += static_cast<int>(piece.size());
    }
    while (out.size() < 5) out += '.';  // every line holds at least 5 bytes
    return out;
}

}  // namespace

std::string manualText(int lines, unsigned seed) {
    Random rng{seed};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        int width;
        // Of 742 values, 2 give widths 80 to 84, 58 give 5 to 19 and the other 682 give 20 to 78.
        int pick = rng.below(742);
        if (pick < 2) {
            width = 80 + rng.below(5);  // wider than the screen
        } else if (pick < 60) {
            width = 5 + rng.below(15);
        } else {
            width = 20 + rng.below(59);
        }
        text += line(rng, width);
        text += '\n';
    }
    return text;
}

}  // namespace bench
