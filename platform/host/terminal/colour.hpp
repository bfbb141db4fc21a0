#pragma once
// How a PC text attribute looks on a terminal: the colours the terminal can
// show, and the style (colours and SGR flags) of one cell.
#include <cstdint>
#include <string>

namespace terminal {

enum class ColourDepth : std::uint8_t {
    Mono,        // no colours: the cells are drawn as an MDA shows them
    Ansi8,       // 8 colours: bright foregrounds as bold
    Ansi16,      // 16 colours (SGR 90-97 and 100-107 for the bright ones)
    Indexed256,  // the nearest of the 256-colour cube and grey ramp
    Truecolour,  // the exact CGA palette
};

constexpr std::uint8_t DEFAULT_COLOUR = 0xFF;  // the terminal's own foreground or background

struct CellStyle {
    std::uint8_t fg = DEFAULT_COLOUR;  // PC colour 0-15, or DEFAULT_COLOUR
    std::uint8_t bg = DEFAULT_COLOUR;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct Rgb {
    std::uint8_t r, g, b;
};

// The 16 colours of the CGA in PC order (bit 0 blue, bit 1 green, bit 2 red, bit 3 bright).
Rgb cgaColour(std::uint8_t pc);

// The ANSI colour number (bit 0 red, bit 1 green, bit 2 blue) of PC colour 0-7.
std::uint8_t ansiColour(std::uint8_t pc);

// The cell of the 256-colour palette (16-255) nearest to PC colour 0-15.
std::uint8_t nearest256(std::uint8_t pc);

// What a cell with this attribute looks like. `blink` is the mode port's
// blink bit. `visible` is false for attributes a monochrome adapter shows as
// blank (the character is then drawn as a blank).
CellStyle styleOf(std::uint8_t attr, bool blink, ColourDepth depth, bool& visible);

// The style of the area around the 80 x 25 cells, in border colour 0-15.
CellStyle borderStyle(std::uint8_t border, ColourDepth depth);

// Appends the SGR sequence that turns style `from` into style `to` (nothing when equal).
void appendStyleChange(std::string& out, const CellStyle& from, const CellStyle& to,
                       ColourDepth depth);

}  // namespace terminal
