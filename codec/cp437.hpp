#pragma once
// Code page 437, the character set of the PC's text screen, and the UTF-8 the
// rest of the world speaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The glyph of a character byte as Unicode: the control range 01h-1Fh shows
// its pictures (01h U+263A ... 1Fh U+25BC), 7Fh is U+2302, 00h is U+0000 and
// FFh the no-break space U+00A0.
char32_t toUnicode(std::uint8_t byte);

// What a person sees in the cell: as toUnicode, but 00h and FFh are plain
// blanks (U+0020), so a screen can be printed and compared as text.
char32_t displayGlyph(std::uint8_t byte);

// The byte for a Unicode character: ASCII (U+0000-U+007F) as itself, every
// other glyph of the code page to its byte, and a few look-alikes that people
// type for the same glyph (Greek beta and sharp s both E1h, Greek mu and the
// micro sign both E6h). False when the code page has no such glyph.
bool fromUnicode(char32_t cp, std::uint8_t& byte);

// Appends the UTF-8 form of a code point (U+0000-U+10FFFF, no surrogates).
void appendUtf8(std::string& out, char32_t cp);
// The same bytes into `out` (room for 4), and how many they are.
std::size_t encodeUtf8(char32_t cp, char* out);

// Decodes the UTF-8 sequence at text[pos] and moves pos behind it. False (pos
// unchanged) on a malformed, overlong or surrogate sequence.
bool decodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp);

// The display glyphs of a run of character bytes, as UTF-8.
std::string displayUtf8(const std::uint8_t* bytes, std::size_t n);

}  // namespace cp437
