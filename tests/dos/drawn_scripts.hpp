/*
 * Turns one seed into a run of test cases, every choice taken from the single number stream held
 * in a Draw that is passed by reference from function to function. drawScript draws the document
 * first, then the options, then the tokens, because a search token takes its word from the
 * document's lines. Since the state is shared, adding, dropping or moving one draw changes
 * everything drawn after it, and case 5 can only be had by drawing cases 0 to 4 before it.
 */
#pragma once
// Documents and key scripts drawn from a seed, for the random differential
// of the DOSBox and the Wine machines against the emulated PC.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/dos/both_machines.hpp"
#include "tests/support/documents.hpp"

namespace drawnscripts {

inline constexpr unsigned DEFAULT_CASES = 36;
inline constexpr std::uint64_t DEFAULT_SEED = 16;

// splitmix64: the same numbers from a seed on every machine and library.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    // The reference points into `from`, which must not be empty. Callers pass temporary vectors,
    // so they copy the element within the same statement. An entry listed twice is twice as
    // likely.
    template <typename T>
    const T& pick(const std::vector<T>& from) { return from[below(static_cast<unsigned>(from.size()))]; }

private:
    std::uint64_t state_;
};

// Unset and empty both give `otherwise`, but a text without leading digits gives 0, since strtoull
// finds no number in it.
inline std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : otherwise;
}

// A line: mostly text, now and then a tab, a colour toggle, a section mark,
// a control byte or a character from the top half of code page 437.
inline std::string drawLine(Draw& d) {
    std::string line;
    // The other nine in ten may be empty too, as below(80) starts at 0. The length counts bytes,
    // not columns, so tabs can widen the drawn line.
    const unsigned length = d.chance(10) ? 0 : d.below(80);
    unsigned tabs = 0;
    for (unsigned i = 0; i < length; ++i) {
        const unsigned kind = d.below(100);
        if (kind < 70) {
            line += static_cast<char>(d.chance(15) ? ' ' : 'a' + d.below(26));
        } else if (kind < 75 && tabs < 4) {
            line += '\t';
            ++tabs;
        } else if (kind < 82) {
            // After the fourth tab, kinds 70 to 74 fall through to here, which raises the toggles
            // from 7 to 12 in 100.
            line += static_cast<char>(0xE0 + d.below(3));
        } else if (kind < 84) {
            line += static_cast<char>(d.chance(50) ? 0x00 : 0xFF);
        } else if (kind < 88) {
            line += static_cast<char>(1 + d.below(31));
        } else {
            // The range 80h to FFh overlaps the toggles and the FFh mark, so those bytes also turn
            // up here.
            line += static_cast<char>(0x80 + d.below(128));
        }
    }
    return line;
}

// `lines` is filled for the caller as well, since wordOf searches it later. There is at least one
// line, which keeps wordOf from calling below(0).
inline std::vector<std::uint8_t> drawDocument(Draw& d, std::vector<std::string>& lines) {
    const unsigned count = 1 + d.below(d.chance(30) ? 200 : 60);
    for (unsigned i = 0; i < count; ++i) lines.push_back(drawLine(d));
    documentfile::ImageHeader header;
    header.normalAttr = d.pick(std::vector<std::uint8_t>{0x1B, 0x1B, 0x07, 0x70, 0x9E, 0x2F});
    header.statusAttr = d.pick(std::vector<std::uint8_t>{0x4F, 0x4F, 0x70, 0x1F, 0xCE});
    // Besides plain names there are a parent path, a drive, a directory, an empty name and two DOS
    // device names, so the machines must agree on these as well.
    header.cloneFileName = d.pick(std::vector<std::string>{"README.TXT", "README.TXT", "notes.txt", "A.B", "X",
                                                           "../UP.TXT", "C:X", "SUB\\F.TXT", "", "NUL", "aux.doc"});
    return testdoc::image(lines, header);
}

// A word of the document to look for, in a case the find ignores.
inline std::string wordOf(Draw& d, const std::vector<std::string>& lines) {
    const std::string& line = lines[d.below(static_cast<unsigned>(lines.size()))];
    std::string word;
    // Starts anywhere in the line and stops at the first byte that is no lower-case letter or
    // after six: "treasure" from offset 2 gives "easure".
    for (char c : line.substr(line.empty() ? 0 : d.below(static_cast<unsigned>(line.size())))) {
        if (c < 'a' || c > 'z' || word.size() == 6) break;
        word += static_cast<char>(d.chance(30) ? c - 'a' + 'A' : c);
    }
    return word.empty() ? "zq" : word;
}

// `byte` must be at most FFh, as its upper part indexes the 16 digits: "ext:" and 27 give
// "ext:0x1B".
inline std::string hexToken(const char* prefix, unsigned byte) {
    static const char HEX[] = "0123456789ABCDEF";
    return std::string(prefix) + "0x" + HEX[byte >> 4] + HEX[byte & 15];
}

// A command tail: mostly one of the switches, sometimes bytes around them.
inline std::string drawTail(Draw& d) {
    if (d.chance(80)) return d.pick(std::vector<std::string>{"", "", "", " /s", " /s", " /p", " /c", " /h", " /x"});
    static const std::string alphabet = " /scphxS";
    std::string tail;
    for (unsigned n = d.below(5); n > 0; --n) tail += alphabet[d.below(static_cast<unsigned>(alphabet.size()))];
    return tail;
}

// Adds one to three tokens. Those of one action, such as the search key, the word and Enter, go in
// together so that no other token comes between them.
inline void drawToken(Draw& d, const std::vector<std::string>& lines, std::vector<std::string>& tokens) {
    static const std::vector<std::string> keys = {
        "PgDn", "PgDn", "PgUp", "Up", "Down", "Home", "End", "F1", "F2", "F3", "'r'", "F8", "Space",
        "Backspace", "'y'", "'n'", "Enter", "Alt-F", "Alt-H", "'x'", "Left", "ext:0x1B", "0xE9",
        "click", "click", "hold", "release", "move:14", "move:-12", "move:10", "hmove:30"};
    // The limits below are cumulative percentages: 8 for a typed number, 8 for a search, 3 for a
    // bracketed pair, and 70 left for the plain list.
    const unsigned kind = d.below(100);
    if (kind < 8) {
        tokens.push_back("'" + std::to_string(1 + d.below(12)) + "'");
        tokens.push_back("Enter");
    } else if (kind < 16) {
        tokens.push_back(d.chance(50) ? "'f'" : "F7");
        tokens.push_back("'" + wordOf(d, lines) + "'");
        tokens.push_back("Enter");
    } else if (kind < 19) {
        tokens.push_back("[" + d.pick(keys));
        tokens.push_back(d.pick(keys) + "]");
    } else if (kind < 21) {
        tokens.push_back("right");
    } else if (kind < 23) {
        tokens.push_back("Esc");
    } else if (kind < 24) {
        tokens.push_back("0x03");
    } else if (kind < 28) {
        // 03h has its own small share; the rest spread over 04h to FFh, so 00h to 02h are not
        // drawn here.
        tokens.push_back(hexToken(d.chance(50) ? "ext:" : "", d.chance(5) ? 0x03 : 0x04 + d.below(252)));
    } else if (kind < 30) {
        const bool down = d.chance(50);
        tokens.push_back(std::string(down ? "move:" : "hmove:") + (d.chance(50) ? "-" : "") +
                         std::to_string(d.below(32768)));
    } else {
        tokens.push_back(d.pick(keys));
    }
}

inline bothmachines::Script drawScript(Draw& d, unsigned number) {
    bothmachines::Script s;
    s.name = "case " + std::to_string(number);
    std::vector<std::string> lines;
    s.image = drawDocument(d, lines);
    s.options.tail = drawTail(d);
    const std::string display = d.pick(std::vector<std::string>{"color", "color", "color", "mono", "mda", "cga"});
    // "mono" is monochrome with an EGA, "mda" monochrome without, "cga" colour without, and
    // "color" neither monochrome nor without an EGA.
    s.options.monochrome = display == "mono" || display == "mda";
    s.options.ega = display != "cga" && display != "mda";
    s.onEga = display == "color" && d.chance(30);
    s.options.mouse = !d.chance(10);
    s.options.printerFails = d.chance(10);
    // A lower bound, not an exact length: with 19 asked for and 18 present, a search still adds
    // three and makes 21. Zero leaves the script without tokens.
    const unsigned count = d.below(20);
    while (s.tokens.size() < count) drawToken(d, lines, s.tokens);
    // Written as command-line switches so that a failing case can be typed in again; the tokens
    // follow the colon.
    s.name += std::string(s.onEga ? " on DOSBox's EGA" : "") + " (--display " + display + " --tail '" + s.options.tail + "'" +
              (s.options.mouse ? "" : " --no-mouse") + (s.options.printerFails ? " --printer-fails" : "") + ":";
    for (const std::string& token : s.tokens) s.name += " " + token;
    s.name += ")";
    return s;
}

}  // namespace drawnscripts
