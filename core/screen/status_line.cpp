/*
 * Paints row 24 through the BIOS from one of two fixed 79-byte texts, picked by pause mode at each
 * call. Both show functions go through writeStatusString, which moves the cursor along as it
 * writes; they differ only in where the cursor ends up. The two texts are checked against readable
 * strings at build time.
 */
#include "core/screen/status_line.hpp"

#include "core/document/image.hpp"
#include "core/screen/operations.hpp"
#include "core/screen/page.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"

namespace core {

constexpr std::uint8_t STATUS_TEXT[STATUS_TEXT_LENGTH] = {
    ' ',
    'E', 'S', 'C', ':', 'E', 'x', 'i', 't',
    ' ', ' ', ' ',
    'F', '1', ':', 'H', 'e', 'l', 'p',
    ' ', ' ', ' ',
    'F', '/', 'R', ':', 'F', 'i', 'n', 'd', '/', 'R', 'e', 'p', 'e', 'a', 't',
    ' ', ' ', ' ',
    '#', ':', 'P', 'a', 'g', 'e',
    ' ', ' ', ' ',
    'H', 'o', 'm', 'e',
    ' ', ' ', ' ',
    'E', 'n', 'd',
    ' ', ' ', ' ',
    'P', 'g', 'U', 'p',
    ' ', ' ',
    0x18, 0x19,  // the up and down arrows of code page 437
    ' ', ' ',
    'P', 'g', 'D', 'n',
    ' ', ' ', ' ',
};

constexpr std::uint8_t PAUSE_STATUS_TEXT[STATUS_TEXT_LENGTH] = {
    ' ',
    'P', 'r', 'e', 's', 's', ' ', 'A', 'n', 'y', ' ', 'K', 'e', 'y', ' ',
    't', 'o', ' ', 'C', 'o', 'n', 't', 'i', 'n', 'u', 'e',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',  // 41 blanks
    'E', 'S', 'C', ' ', 't', 'o', ' ', 'Q', 'u', 'i', 't',
    ' ',
};

namespace {

// Compares 79 characters and then wants the literal's ending 00h, so a literal one blank too short
// or too long stops the build.
constexpr bool reads(const std::uint8_t (&text)[STATUS_TEXT_LENGTH], const char* literal) {
    // The 00h test comes first, so a short literal is not read past its end.
    for (std::uint16_t i = 0; i < STATUS_TEXT_LENGTH; ++i)
        if (literal[i] == '\0' || text[i] != static_cast<std::uint8_t>(literal[i])) return false;
    return literal[STATUS_TEXT_LENGTH] == '\0';
}

static_assert(reads(STATUS_TEXT,
                    " ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  "
                    "\x18\x19  PgDn   "));
static_assert(reads(PAUSE_STATUS_TEXT,
                    " Press Any Key to Continue                                         "
                    "ESC to Quit "));

constexpr std::uint8_t LAST_COLUMN = STATUS_TEXT_LENGTH - 1;  // 78: column 79 is never written
constexpr std::uint8_t PARK_COLUMN = 34;

const std::uint8_t* currentStatusText() {
    return options.pauseMode ? PAUSE_STATUS_TEXT : STATUS_TEXT;
}

}  // namespace

void writeStatusString(const std::uint8_t* text) {
    setCursor(STATUS_ROW, 0);
    for (std::uint8_t c = 0; c <= LAST_COLUMN; ++c) {
        bios::writeCharAttr(text[c], document.statusAttr, 1);
        // The BIOS write does not advance the cursor, so each next cell needs its own move; after
        // column 78 there is none.
        if (c < LAST_COLUMN) setCursor(STATUS_ROW, static_cast<std::uint8_t>(c + 1));
    }
}

void showStatusLine() {
    setCursor(STATUS_ROW, 0);
    writeStatusString(currentStatusText());
    // The parking has to come last, since writing the text leaves the cursor on its final cell.
    setCursor(STATUS_ROW, PARK_COLUMN);
}

void showFirstStatusLine() {
    setCursor(STATUS_ROW, 0);
    writeStatusString(currentStatusText());
}

}  // namespace core
