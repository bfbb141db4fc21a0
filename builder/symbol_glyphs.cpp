#include "builder/symbol_glyphs.hpp"

#include <algorithm>
#include <iterator>

namespace builder {

namespace {

// One code point is matched at a time. A sequence of several, such as a heart followed by an emoji
// presentation selector, takes a lookup for each: 0x2764 gives 03h and 0xFE0F gives no bytes.
struct Glyph {
    char32_t cp;
    // Ends at its first zero byte, so an entry cannot contain 00h. In a literal, a \x escape
    // swallows every hex digit that follows: "[\xFB]" works because the bracket ends the escape,
    // but a digit or a letter from a to f straight after it would need a separate literal.
    const char* bytes;  // code page 437
};

// Sorted by code point. Left arrows are "<-" rather than the code page's
// 1Bh, the escape that a DOS console with ANSI.SYS acts on.
constexpr Glyph GLYPHS[] = {
    {0x200D, ""},       // zero-width joiner: the parts of an emoji sequence stand alone
    {0x2022, "\xF9"},   // • (the code page's own bullet is 07h, the bell)
    {0x2023, "\xF9"},   // ‣
    {0x2043, "\xF9"},   // ⁃
    {0x20E3, ""},       // the keycap around a digit
    {0x21A6, "\x1A"},   // ↦
    {0x21D0, "<-"},     // ⇐
    {0x21D1, "\x18"},   // ⇑
    {0x21D2, "\x1A"},   // ⇒
    {0x21D3, "\x19"},   // ⇓
    {0x21D4, "\x1D"},   // ⇔
    {0x21D5, "\x12"},   // ⇕
    {0x21E0, "<-"},     // ⇠
    {0x21E2, "\x1A"},   // ⇢
    {0x21E6, "<-"},     // ⇦
    {0x21E7, "\x18"},   // ⇧
    {0x21E8, "\x1A"},   // ⇨
    {0x21E9, "\x19"},   // ⇩
    {0x22C5, "\xF9"},   // ⋅
    {0x25AA, "\xFE"},   // ▪
    {0x25AB, "[ ]"},    // ▫
    {0x25B3, "\x1E"},   // △
    {0x25B4, "\x1E"},   // ▴
    {0x25B6, "\x10"},   // ▶
    {0x25B7, "\x10"},   // ▷
    {0x25B8, "\x10"},   // ▸
    {0x25B9, "\x10"},   // ▹
    {0x25BD, "\x1F"},   // ▽
    {0x25BE, "\x1F"},   // ▾
    {0x25C0, "\x11"},   // ◀
    {0x25C1, "\x11"},   // ◁
    {0x25C2, "\x11"},   // ◂
    {0x25CB, "o"},      // ○
    {0x25CF, "\xF9"},   // ●
    {0x25E6, "\xF9"},   // ◦
    {0x25EF, "o"},      // ◯
    {0x25FB, "[ ]"},    // ◻
    {0x25FC, "\xFE"},   // ◼
    {0x25FD, "[ ]"},    // ◽
    {0x25FE, "\xFE"},   // ◾
    {0x2600, "\x0F"},   // ☀
    {0x2605, "*"},      // ★
    {0x2606, "*"},      // ☆
    {0x2610, "[ ]"},    // ☐
    {0x2611, "[\xFB]"}, // ☑
    {0x2612, "[x]"},    // ☒
    {0x2639, ":("},     // ☹
    {0x266A, "\x0E"},   // ♪ (the code page's is 0Dh, a line end)
    {0x26A0, "!"},      // ⚠
    {0x26AA, "o"},      // ⚪
    {0x26AB, "\xF9"},   // ⚫
    {0x26D4, "x"},      // ⛔
    {0x2705, "\xFB"},   // ✅
    {0x2713, "\xFB"},   // ✓
    {0x2714, "\xFB"},   // ✔
    {0x2716, "x"},      // ✖
    {0x2717, "x"},      // ✗
    {0x2718, "x"},      // ✘
    {0x2729, "*"},      // ✩
    {0x272A, "*"},      // ✪
    {0x272B, "*"},      // ✫
    {0x272C, "*"},      // ✬
    {0x272D, "*"},      // ✭
    {0x272E, "*"},      // ✮
    {0x272F, "*"},      // ✯
    {0x2730, "*"},      // ✰
    {0x274C, "x"},      // ❌
    {0x274E, "x"},      // ❎
    {0x2753, "?"},      // ❓
    {0x2754, "?"},      // ❔
    {0x2755, "!"},      // ❕
    {0x2757, "!"},      // ❗
    {0x2763, "\x03"},   // ❣
    {0x2764, "\x03"},   // ❤
    {0x2794, "\x1A"},   // ➔
    {0x2795, "+"},      // ➕
    {0x2796, "-"},      // ➖
    {0x2799, "\x1A"},   // ➙
    {0x279C, "\x1A"},   // ➜
    {0x279D, "\x1A"},   // ➝
    {0x279E, "\x1A"},   // ➞
    {0x27A1, "\x1A"},   // ➡
    {0x27A4, "\x10"},   // ➤
    {0x27F5, "<-"},     // ⟵
    {0x27F6, "\x1A"},   // ⟶
    {0x27F7, "\x1D"},   // ⟷
    {0x27F8, "<-"},     // ⟸
    {0x27F9, "\x1A"},   // ⟹
    {0x27FA, "\x1D"},   // ⟺
    {0x27FE, "\x1A"},   // ⟾
    {0x2981, "\xF9"},   // ⦁
    {0x2B05, "<-"},     // ⬅
    {0x2B06, "\x18"},   // ⬆
    {0x2B07, "\x19"},   // ⬇
    {0x2B0C, "\x1D"},   // ⬌
    {0x2B0D, "\x12"},   // ⬍
    {0x2B1B, "\xFE"},   // ⬛
    {0x2B1C, "[ ]"},    // ⬜
    {0x2B50, "*"},      // ⭐
    {0x2B95, "\x1A"},   // ⮕
    {0x3001, ","},      // 、
    {0x3002, "."},      // 。
    {0x300C, "\""},     // 「
    {0x300D, "\""},     // 」
    {0x300E, "\""},     // 『
    {0x300F, "\""},     // 』
    {0x3010, "["},      // 【
    {0x3011, "]"},      // 】
    {0x30FC, "-"},      // ー, alone (after kana it lengthens their vowel)
    {0xFE0E, ""},       // text presentation
    {0xFE0F, ""},       // emoji presentation
    {0xFF01, "!"},      // ！
    {0xFF0C, ","},      // ，
    {0xFF1A, ":"},      // ：
    {0xFF1B, ";"},      // ；
    {0xFF1F, "?"},      // ？
    {0x1F31F, "*"},     // 🌟
    {0x1F3B5, "\x0E"},  // 🎵
    {0x1F3B6, "\x0E"},  // 🎶
    {0x1F3FB, ""},      // skin tones, which modify the emoji before them
    {0x1F3FC, ""},
    {0x1F3FD, ""},
    {0x1F3FE, ""},
    {0x1F3FF, ""},
    {0x1F496, "\x03"},  // 💖
    {0x1F499, "\x03"},  // 💙
    {0x1F49A, "\x03"},  // 💚
    {0x1F49B, "\x03"},  // 💛
    {0x1F49C, "\x03"},  // 💜
    {0x1F4A1, "*"},     // 💡
    {0x1F534, "\xF9"},  // 🔴
    {0x1F535, "\xF9"},  // 🔵
    {0x1F53C, "\x1E"},  // 🔼
    {0x1F53D, "\x1F"},  // 🔽
    {0x1F5A4, "\x03"},  // 🖤
    {0x1F5F8, "\xFB"},  // 🗸
    {0x1F600, "\x01"},  // 😀
    {0x1F601, "\x01"},  // 😁
    {0x1F603, "\x01"},  // 😃
    {0x1F604, "\x01"},  // 😄
    {0x1F609, "\x01"},  // 😉
    {0x1F60A, "\x01"},  // 😊
    {0x1F60E, "\x01"},  // 😎
    {0x1F642, "\x01"},  // 🙂
    {0x1F6AB, "x"},     // 🚫
    {0x1F7E0, "\xF9"},  // 🟠
    {0x1F7E1, "\xF9"},  // 🟡
    {0x1F7E2, "\xF9"},  // 🟢
    {0x1F9E1, "\x03"},  // 🧡
};

}  // namespace

// Returns false when the table has no entry, leaving bytes as the caller had it. True with empty
// bytes is a different answer: the character is known and adds nothing to the text, so callers
// must test the return value rather than the length.
bool symbolGlyph(char32_t cp, std::string_view& bytes) {
    // Finds the first entry whose code point is not below cp. An entry added out of order could
    // make this search miss it or its neighbours, and of two entries with the same code point only
    // the first would be found.
    const auto found = std::lower_bound(std::begin(GLYPHS), std::end(GLYPHS), cp,
                                        [](const Glyph& g, char32_t wanted) { return g.cp < wanted; });
    // A search that finds no match still stops somewhere: 0x2604 lands on the entry for 0x2605, so
    // the code points must be compared. The end test comes first because a cp above the last
    // entry, 0x1F9E1, leaves nothing to dereference.
    if (found == std::end(GLYPHS) || found->cp != cp) return false;
    // The view points into a string literal, which lives as long as the program, so the caller may
    // keep it without copying.
    bytes = found->bytes;
    return true;
}

}  // namespace builder
