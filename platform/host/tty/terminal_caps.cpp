#include "platform/host/tty/terminal_caps.hpp"

#include <curses.h>
#include <term.h>

#include <cstring>
#include <string_view>

#include "platform/host/terminal/pc_keys.hpp"

namespace terminal {

namespace {

bool startsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (name.substr(0, p.size()) == p) return true;
    return false;
}

// Terminals that speak xterm's protocol for the mouse and the cursor style
// even where their terminfo entry does not say so.
bool xtermLike(std::string_view name) {
    return startsWithAny(name, {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole",
                                "kitty", "alacritty", "foot", "wezterm", "st-", "iterm"});
}

// Terminals with a window title that keep earlier titles on a stack, so that
// the user's own title comes back; GNU screen sets a title but has no stack,
// a screen type inside tmux (its default TERM) has both.
bool titleStack(std::string_view name, const char* tmux) {
    return startsWithAny(name, {"xterm", "tmux", "kitty", "alacritty", "foot", "wezterm"}) ||
           (startsWithAny(name, {"screen"}) && tmux != nullptr && tmux[0] != '\0');
}

const char* stringCap(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

// A capability's bytes without the delays ("$<5>") that terminfo may hold.
void takeString(const char* name, std::string& into) {
    const char* value = stringCap(name);
    if (value == nullptr) return;
    into.clear();
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        into += *p;
    }
}

void addKey(TermCaps& caps, const char* capName, std::uint8_t scan) {
    const char* value = stringCap(capName);
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0')
        caps.keys.push_back(KeySequence{value, scan});
}

void addTerminfoKeys(TermCaps& caps) {
    static constexpr const char* FUNCTION_KEYS[12] = {"kf1", "kf2", "kf3", "kf4",  "kf5",  "kf6",
                                                      "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};
    for (int i = 0; i < 12; ++i) addKey(caps, FUNCTION_KEYS[i], scanCode(functionKey(i), {}));
    addKey(caps, "kcuu1", scanCode(NamedKey::Up, {}));
    addKey(caps, "kcud1", scanCode(NamedKey::Down, {}));
    addKey(caps, "kcub1", scanCode(NamedKey::Left, {}));
    addKey(caps, "kcuf1", scanCode(NamedKey::Right, {}));
    addKey(caps, "khome", scanCode(NamedKey::Home, {}));
    addKey(caps, "kend", scanCode(NamedKey::End, {}));
    addKey(caps, "kpp", scanCode(NamedKey::PgUp, {}));
    addKey(caps, "knp", scanCode(NamedKey::PgDn, {}));
    addKey(caps, "kich1", scanCode(NamedKey::Ins, {}));
    addKey(caps, "kdch1", scanCode(NamedKey::Del, {}));
}

ColourDepth depthOf(int colours, const char* colorterm, const char* noColor) {
    if (noColor != nullptr && noColor[0] != '\0') return ColourDepth::Mono;
    if (colours < 8) return ColourDepth::Mono;
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourDepth::Truecolour;
    if (colours >= 256) return ColourDepth::Indexed256;
    if (colours >= 16) return ColourDepth::Ansi16;
    return ColourDepth::Ansi8;
}

}  // namespace

TermCaps detectCaps(const char* termName, const char* colorterm, const char* noColor, const char* tmux) {
    TermCaps caps;
    const std::string_view name = termName != nullptr ? termName : "";
    caps.title = titleStack(name, tmux);
    caps.flavour = name.substr(0, 4) == "rxvt"    ? KeyFlavour::Rxvt
                   : name.substr(0, 5) == "linux" ? KeyFlavour::Linux
                                                  : KeyFlavour::Xterm;
    int error = 0;
    if (name.empty() || setupterm(termName, -1, &error) != OK) {
        // No description: assume the ANSI basics every terminal emulator has.
        caps.depth = depthOf(8, colorterm, noColor);
        caps.mouse = xtermLike(name);
        caps.cursorStyle = false;
        caps.backColourErase = false;
        caps.eraseChars = false;
        caps.parmScroll = false;
        caps.columnAddress = false;
        return caps;
    }
    caps.addressable = stringCap("cup") != nullptr;
    caps.depth = depthOf(tigetnum("colors"), colorterm, noColor);
    // The Linux console reports the mouse (through gpm) only in the old form.
    const char* mouseKey = stringCap("kmous");
    caps.mouse = xtermLike(name) || (mouseKey != nullptr && std::strcmp(mouseKey, "\x1b[<") == 0);
    caps.cursorStyle = stringCap("Ss") != nullptr ||
                       (xtermLike(name) && !startsWithAny(name, {"screen"}));
    caps.scrollRegion = stringCap("csr") != nullptr;
    caps.backColourErase = tigetflag("bce") > 0;
    caps.eraseChars = stringCap("ech") != nullptr;
    caps.parmScroll = stringCap("indn") != nullptr;
    const char* column = stringCap("hpa");
    caps.columnAddress = column != nullptr && std::strcmp(column, "\x1b[%i%p1%dG") == 0;
    caps.lastCellSafe = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
    caps.enterScreen.clear();
    caps.leaveScreen.clear();
    caps.keypadOn.clear();
    caps.keypadOff.clear();
    takeString("smcup", caps.enterScreen);
    takeString("rmcup", caps.leaveScreen);
    takeString("smkx", caps.keypadOn);
    takeString("rmkx", caps.keypadOff);
    takeString("civis", caps.cursorHide);
    takeString("cnorm", caps.cursorShow);
    addTerminfoKeys(caps);
    del_curterm(cur_term);
    return caps;
}

}  // namespace terminal
