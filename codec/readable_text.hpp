#pragma once
// A document's line as a Linux tool reads text: what the viewer shows of it,
// each tab as 8 blanks, in UTF-8; the three toggle codes and the section
// marks 00h and FFh left out. The one rule for `selfdoc text` and for the
// text copy a document writes on Linux and from its page.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cp437 {

// The content bytes that open and close the attribute runs, which show as
// nothing: the document header's three toggle codes.
struct ToggleCodes {
    std::uint8_t codes[3];
};

// The header's toggle codes, at image offsets 8, 10 and 12.
constexpr std::size_t TOGGLE_CODES_OFFSET = 0x08;
ToggleCodes toggleCodesOf(const std::uint8_t* header);

// The most bytes one content byte becomes: a tab's 8 blanks.
constexpr std::size_t READABLE_MOST = 8;

// The readable form of one content byte into `out` (room for READABLE_MOST),
// and how many bytes it is: 0 for a toggle code or a section mark.
std::size_t readableByte(std::uint8_t byte, const ToggleCodes& toggles, char* out);

// Appends the readable form of a line's content bytes; no line end.
void appendReadable(std::string& out, const std::uint8_t* bytes, std::size_t n, const ToggleCodes& toggles);

}  // namespace cp437
