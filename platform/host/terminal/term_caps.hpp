#pragma once
// What a terminal can do, as the frame renderer and the input decoder need to
// know it. Filled in by the host that knows the terminal (platform/host/tty/
// from terminfo and the environment).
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
    bool columnAddress = true;      // CHA (CSI n G) moves to a column of the row
    bool lastCellSafe = true;       // writing the bottom-right cell does not scroll
    bool title = false;             // a window title (OSC 2) with a stack to restore it (XTWINOPS 22/23)
    KeyFlavour flavour = KeyFlavour::Xterm;
    std::string enterScreen = "\x1b[?1049h";  // the alternate screen
    std::string leaveScreen = "\x1b[?1049l";
    std::string keypadOn = "\x1b[?1h\x1b=";
    std::string keypadOff = "\x1b[?1l\x1b>";
    std::string cursorHide = "\x1b[?25l";
    std::string cursorShow = "\x1b[?25h";
    std::vector<KeySequence> keys;  // the terminal's own key descriptions
};

}  // namespace terminal
