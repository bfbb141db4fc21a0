/*
 * Works out from a PC character and attribute byte what a person should see, and compares that
 * with a cell read from libvterm. expectedLook() makes a Look of PC colour numbers and flags,
 * looksLike() checks a seen cell against it, and colourIs() translates one colour for the
 * terminal's depth. Both steps need the same depth, since Ansi8 and Mono turn part of the
 * attribute into flags. Mismatches come back as assertion results, to which a test can add the
 * cell's position.
 */
#pragma once
// How a PC cell ought to look in a terminal of each colour depth, written out
// from the CGA and MDA as they are, for checking what libvterm shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "codec/cp437.hpp"
#include "platform/host/terminal/colour.hpp"
#include "vterm_screen.hpp"

namespace termtest {

// The CGA's 16 colours as 24-bit values.
constexpr std::uint32_t CGA_RGB[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Their nearest cells of the 256-colour palette.
constexpr int CGA_256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
// PC colour order (blue, green, red) to ANSI order (red, green, blue).
constexpr int PC_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// pc is negative for the terminal's default and otherwise 0 to 15, as it indexes the tables. Looks
// made for Mono carry only -1, so they are settled before the depth matters.
inline ::testing::AssertionResult colourIs(const VTermColor& seen, int pc, terminal::ColourDepth depth,
                                           bool background) {
    using terminal::ColourDepth;
    if (pc < 0) {
        const bool isDefault = background ? VTERM_COLOR_IS_DEFAULT_BG(&seen) : VTERM_COLOR_IS_DEFAULT_FG(&seen);
        return isDefault ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << "not the default colour";
    }
    if (depth == ColourDepth::Truecolour) {
        if (!VTERM_COLOR_IS_RGB(&seen)) return ::testing::AssertionFailure() << "not 24-bit";
        const std::uint32_t rgb = (std::uint32_t{seen.rgb.red} << 16) |
                                  (std::uint32_t{seen.rgb.green} << 8) | seen.rgb.blue;
        if (rgb == CGA_RGB[pc]) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "rgb " << std::hex << rgb << " for PC colour " << pc;
    }
    if (!VTERM_COLOR_IS_INDEXED(&seen)) return ::testing::AssertionFailure() << "not indexed";
    int want = 0;
    // PC colour 12, bright red, is wanted as 203 in 256 colours, as 8 + 1 = 9 in 16, and as 1 in
    // 8, where the bold flag carries the brightness instead.
    if (depth == ColourDepth::Indexed256) want = CGA_256[pc];
    else if (depth == ColourDepth::Ansi16) want = pc < 8 ? PC_TO_ANSI[pc] : 8 + PC_TO_ANSI[pc - 8];
    else want = PC_TO_ANSI[pc & 7];
    if (seen.indexed.idx == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "index " << int{seen.indexed.idx} << " for PC colour "
                                         << pc << ", wanted " << want;
}

struct Look {
    char32_t glyph;
    int fg, bg;  // PC colours, -1 the terminal's default
    bool bold, underline, blink, reverse;
};

inline Look expectedLook(std::uint8_t ch, std::uint8_t attr, bool blinkOn, terminal::ColourDepth depth) {
    using terminal::ColourDepth;
    Look look{cp437::displayGlyph(ch), -1, -1, false, false, false, false};
    const bool bit7 = (attr & 0x80) != 0;
    if (depth == ColourDepth::Mono) {
        const int fg = attr & 7, bg = (attr >> 4) & 7;
        // Bits 3 and 7 do not count here: 0x00, 0x08, 0x80 and 0x88 all become a plain blank with
        // no flag set.
        if (fg == 0 && bg == 0) {  // invisible on a monochrome adapter
            look.glyph = U' ';
            return look;
        }
        // Only two pairs are special: 0x70 reverses and 0x01 underlines, while a pair such as 0x17
        // shows as normal text.
        look.reverse = fg == 0 && bg == 7;
        look.underline = fg == 1 && bg == 0;
        look.bold = (attr & 0x08) != 0;
        look.blink = blinkOn && bit7;
        return look;
    }
    look.fg = attr & 15;
    // Bit 7 has one meaning at a time: 0x9E is colour 14 on 9 with blink off, and blinking 14 on 1
    // with it on.
    look.bg = ((attr >> 4) & 7) | (bit7 && !blinkOn ? 8 : 0);
    look.blink = bit7 && blinkOn;
    // A bright background is lost in eight colours, 9 becoming 1, while a bright foreground turns
    // into bold, 14 becoming 6 with bold.
    if (depth == ColourDepth::Ansi8) {
        look.bold = (look.fg & 8) != 0;
        look.fg &= 7;
        look.bg &= 7;
    }
    return look;
}

inline ::testing::AssertionResult looksLike(const SeenCell& seen, const Look& want,
                                            terminal::ColourDepth depth) {
    if (seen.glyph != want.glyph)
        return ::testing::AssertionFailure() << "glyph U+" << std::hex << unsigned(seen.glyph)
                                             << " wanted U+" << unsigned(want.glyph);
    // Of a blank a person sees only the background (unless underlined or reversed).
    const bool blank = want.glyph == U' ' && !want.underline && !want.reverse;
    // Foreground, bold and blink are not compared, so the renderer may leave them as last set when
    // it writes or erases a blank.
    if (blank) {
        if (seen.underline || seen.reverse)
            return ::testing::AssertionFailure() << "a blank underlined or reversed";
        if (auto r = colourIs(seen.bg, want.bg, depth, true); !r) return r << " (background of a blank)";
        return ::testing::AssertionSuccess();
    }
    if (seen.bold != want.bold || seen.underline != want.underline || seen.blink != want.blink ||
        seen.reverse != want.reverse)
        return ::testing::AssertionFailure() << "flags b" << seen.bold << " u" << seen.underline
                                             << " k" << seen.blink << " r" << seen.reverse
                                             << " wanted b" << want.bold << " u" << want.underline
                                             << " k" << want.blink << " r" << want.reverse;
    if (auto r = colourIs(seen.fg, want.fg, depth, false); !r) return r << " (foreground)";
    if (auto r = colourIs(seen.bg, want.bg, depth, true); !r) return r << " (background)";
    return ::testing::AssertionSuccess();
}

}  // namespace termtest
