/*
 * Turns PC text attributes into cell styles, and the difference between two styles into an SGR
 * sequence. A style keeps its colours as PC numbers; they become terminal numbers or RGB values
 * only when the sequence is written. Both steps need the same colour depth, because styleOf
 * already shapes the style for it, for example by turning a bright foreground into bold for eight
 * colours.
 */
#include "platform/host/terminal/colour.hpp"

#include "platform/host/terminal/csi.hpp"

namespace terminal {

namespace {

// Indexed by PC colour. Entry 6 has half the green of the regular pattern, which makes it brown
// and not dark yellow.
constexpr Rgb CGA_PALETTE[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The colour cube of the 256-colour palette uses these six levels per channel.
constexpr int CUBE_LEVELS[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

// Holds for 16 to 255 only; a lower index would give a negative cube position. Index 214 is cube
// position 198, so its levels are 5, 3 and 0: FF, AF, 00. The greys run from 8 at 232 to 238 at
// 255.
constexpr Rgb palette256(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {static_cast<std::uint8_t>(CUBE_LEVELS[cube / 36]),
            static_cast<std::uint8_t>(CUBE_LEVELS[(cube / 6) % 6]),
            static_cast<std::uint8_t>(CUBE_LEVELS[cube % 6])};
}

void appendParam(std::string& out, bool& first, unsigned value) {
    // The first parameter opens the sequence and later ones are only separated; appendStyleChange
    // closes it.
    out += first ? "\x1b[" : ";";
    first = false;
    appendNumber(out, value);
}

// `base` is 30 for the foreground, 40 for the background.
void appendColour(std::string& out, bool& first, std::uint8_t pc, unsigned base,
                  ColourDepth depth) {
    // Must come before the colour lookups, whose masks would turn the default into colour 15.
    if (pc == DEFAULT_COLOUR) {
        appendParam(out, first, base + 9);
        return;
    }
    switch (depth) {
        case ColourDepth::Truecolour: {
            const Rgb c = cgaColour(pc);
            appendParam(out, first, base + 8);
            appendParam(out, first, 2);
            appendParam(out, first, c.r);
            appendParam(out, first, c.g);
            appendParam(out, first, c.b);
            return;
        }
        case ColourDepth::Indexed256:
            appendParam(out, first, base + 8);
            appendParam(out, first, 5);
            appendParam(out, first, nearest256(pc));
            return;
        case ColourDepth::Ansi16:
            if (pc >= 8) {
                // Bright foreground 12 becomes 90 + 1 = 91, bright red.
                appendParam(out, first, base + 60 + ansiColour(pc & 7));
                return;
            }
            [[fallthrough]];
        default:
            // With eight colours the bright bit is already gone from the style, moved to bold for
            // a foreground and dropped for a background.
            appendParam(out, first, base + ansiColour(pc & 7));
            return;
    }
}

void appendFlag(std::string& out, bool& first, bool from, bool to, unsigned on, unsigned off) {
    if (from != to) appendParam(out, first, to ? on : off);
}

constexpr std::uint8_t searchNearest256(std::uint8_t pc) {
    const Rgb want = CGA_PALETTE[pc & 15];
    int best = 16;
    long bestDistance = -1;
    for (int i = 16; i < 256; ++i) {
        const Rgb c = palette256(i);
        const long dr = c.r - want.r, dg = c.g - want.g, db = c.b - want.b;
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly nearer, so the lowest index wins a tie. PC colour 4 (AA, 00, 00) ends at 124,
        // whose red is AF: a squared distance of 25.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Searched when the program is compiled, not each time a colour is drawn.
struct Nearest256 {
    std::uint8_t of[16] = {};
    constexpr Nearest256() {
        for (int pc = 0; pc < 16; ++pc) of[pc] = searchNearest256(static_cast<std::uint8_t>(pc));
    }
};
constexpr Nearest256 NEAREST_256;

}  // namespace

Rgb cgaColour(std::uint8_t pc) { return CGA_PALETTE[pc & 15]; }

std::uint8_t ansiColour(std::uint8_t pc) {
    // PC order has blue in bit 0 and red in bit 2; ANSI the other way round.
    return static_cast<std::uint8_t>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2));
}

std::uint8_t nearest256(std::uint8_t pc) { return NEAREST_256.of[pc & 15]; }

CellStyle styleOf(std::uint8_t attr, bool blink, ColourDepth depth, bool& visible) {
    CellStyle s;
    const bool bit7 = (attr & 0x80) != 0;
    if (depth == ColourDepth::Mono) {
        // As a monochrome adapter shows it: only foreground 0 on background 7
        // is reverse, foreground 0 on background 0 is blank, foreground 1 on
        // background 0 is underlined; the rest is normal text.
        const int fg = attr & 7, bg = (attr >> 4) & 7;
        visible = true;
        if (fg == 0 && bg == 7) {
            s.reverse = true;
        } else if (fg == 0 && bg == 0) {
            visible = false;
            // Leaves before bold and blink are set, so a hidden cell has the plain style.
            return s;
        } else if (fg == 1 && bg == 0) {
            s.underline = true;
        }
        s.bold = (attr & 0x08) != 0;
        s.blink = blink && bit7;
        return s;
    }
    visible = true;
    s.fg = attr & 0x0F;
    s.bg = (attr >> 4) & 0x07;
    // Bit 7 means one of two things: attribute 9Eh is yellow on blue and blinking, or steady
    // yellow on bright blue, background 9.
    if (bit7) {
        if (blink) {
            s.blink = true;
        } else {
            s.bg |= 0x08;
        }
    }
    // Bold is read before the masks remove the bright bit: foreground 14 becomes bold 6.
    if (depth == ColourDepth::Ansi8) {
        s.bold = (s.fg & 0x08) != 0;
        s.fg &= 0x07;
        s.bg &= 0x07;
    }
    return s;
}

CellStyle borderStyle(std::uint8_t border, ColourDepth depth) {
    CellStyle s;
    if (depth == ColourDepth::Mono) return s;
    s.bg = border & (depth == ColourDepth::Ansi8 ? 0x07 : 0x0F);
    s.fg = s.bg;
    return s;
}

void appendStyleChange(std::string& out, const CellStyle& from, const CellStyle& to,
                       ColourDepth depth) {
    // Equal styles must stop here, or the closing letter would be added without an opening. The
    // style in `from` must be what the terminal has now, since only differences are sent. From the
    // default to 14 on 1 with 16 colours gives parameters 93;44.
    if (from == to) return;
    bool first = true;
    appendFlag(out, first, from.bold, to.bold, 1, 22);
    appendFlag(out, first, from.underline, to.underline, 4, 24);
    appendFlag(out, first, from.blink, to.blink, 5, 25);
    appendFlag(out, first, from.reverse, to.reverse, 7, 27);
    if (from.fg != to.fg) appendColour(out, first, to.fg, 30, depth);
    if (from.bg != to.bg) appendColour(out, first, to.bg, 40, depth);
    out += 'm';
}

}  // namespace terminal
