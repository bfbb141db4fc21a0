#pragma once
// What the user's terminal can do, from its terminfo description and the
// environment (TERM, COLORTERM, NO_COLOR).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/terminal/colour.hpp"

namespace terminal {

// Which family's function-key sequences \e[25~ ... \e[34~ follow: rxvt sends
// them for Shift-F3 to Shift-F10, the Linux console and VT220 for Shift-F1 to Shift-F8.
enum class KeyFlavour : std::uint8_t { Xterm, Rxvt, Linux };

struct KeySequence {
    std::string bytes;
    std::uint8_t scan;  // the PC scan code it stands for
};

struct TermCaps {
    bool addressable = true;        // can place the cursor (not a "dumb" terminal)
    ColourDepth depth = ColourDepth::Ansi16;
    bool mouse = true;              // reports buttons and motion in SGR form (1000/1003/1006)
    bool cursorStyle = true;        // DECSCUSR (CSI n SP q)
    bool scrollRegion = true;       // DECSTBM, so a scrolled page is sent as a scroll
    bool backColourErase = true;    // an erase fills with the current background
    bool eraseChars = true;         // ECH (CSI n X) erases blanks inside a row
    bool parmScroll = true;         // SU (CSI n S) scrolls by n lines at once
    bool lastCellSafe = true;       // writing the bottom-right cell does not scroll
    KeyFlavour flavour = KeyFlavour::Xterm;
    std::string enterScreen = "\x1b[?1049h";  // the alternate screen
    std::string leaveScreen = "\x1b[?1049l";
    std::string keypadOn = "\x1b[?1h\x1b=";
    std::string keypadOff = "\x1b[?1l\x1b>";
    std::string cursorHide = "\x1b[?25l";
    std::string cursorShow = "\x1b[?25h";
    std::vector<KeySequence> keys;  // the terminal's own key descriptions
};

// The capabilities of terminal type `term` (may be null or empty), with
// `colorterm` and `noColor` the values of COLORTERM and NO_COLOR (null when unset).
TermCaps detectCaps(const char* term, const char* colorterm, const char* noColor);

}  // namespace terminal
