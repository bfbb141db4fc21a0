#pragma once
// The form a text copy takes where it lands. The DOS program writes the
// bytes DOS keeps (code page 437, CR LF, the toggle codes and section marks
// in place); on Linux the copy is to be read by Linux tools, so the host
// writes it as `selfdoc text` writes the text: UTF-8, LF, without them.
#include <cstddef>
#include <cstdint>

#include "codec/readable_text.hpp"

namespace dosfiles {

enum class CopyForm {
    dos,       // the bytes as the program wrote them
    readable,  // each line readable (codec/readable_text.hpp), ended by LF
};

// As the dump of a run names it.
inline const char* copyFormName(CopyForm form) { return form == CopyForm::dos ? "cp437" : "utf-8"; }

// The viewer writes its copy a line at a time: the line's bytes in one
// write, then its CR LF in the next. Each write becomes what it reads as:
// a line end one LF, a line's bytes their readable form, a piece at a time.
constexpr std::size_t READABLE_PIECE = 32;  // bytes of a write taken at once
constexpr std::size_t READABLE_ROOM = READABLE_PIECE * cp437::READABLE_MOST;

// Whether the write is the line end the last line's bytes wait for.
inline bool isLineEnd(bool& lineEndNext, const std::uint8_t* bytes, std::size_t n) {
    const bool end = lineEndNext && n == 2 && bytes[0] == 0x0D && bytes[1] == 0x0A;
    lineEndNext = !end;
    return end;
}

}  // namespace dosfiles
