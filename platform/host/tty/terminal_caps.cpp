#include "platform/host/tty/terminal_caps.hpp"

#include <cstring>
#include <string_view>

#include "codec/pc_keys.hpp"
#include "platform/host/tty/terminfo_search.hpp"

namespace terminal {

using pckeys::NamedKey;
using pckeys::scanCode;
using pckeys::functionKey;

namespace {

// Whether `name` begins with one of `prefixes`, each of them ended by a space
// (one string rather than a table of them: the smaller program).
bool startsWithAny(std::string_view name, const char* prefixes) {
    for (const char* p = prefixes; *p != '\0'; ++p) {
        const char* end = std::strchr(p, ' ');
        if (name.substr(0, static_cast<std::size_t>(end - p)) == std::string_view(p, static_cast<std::size_t>(end - p)))
            return true;
        p = end;
    }
    return false;
}

// Terminals that speak xterm's protocol for the mouse and the cursor style
// even where their terminfo entry does not say so.
bool xtermLike(std::string_view name) {
    return startsWithAny(name, "xterm tmux screen rxvt vte gnome konsole kitty alacritty foot wezterm st- iterm ");
}

// Terminals with a window title that keep earlier titles on a stack, so that
// the user's own title comes back; GNU screen sets a title but has no stack,
// a screen type inside tmux (its default TERM) has both.
bool titleStack(std::string_view name, const char* tmux) {
    return startsWithAny(name, "xterm tmux kitty alacritty foot wezterm ") ||
           (startsWithAny(name, "screen ") && tmux != nullptr && tmux[0] != '\0');
}

// A capability's bytes without the delays ("$<5>") that terminfo may hold.
void takeString(const terminfo::Entry& entry, terminfo::String cap, std::string& into) {
    const char* value = terminfo::stringOf(entry, cap);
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

void addKey(TermCaps& caps, const terminfo::Entry& entry, terminfo::String cap, std::uint8_t scan) {
    const char* value = terminfo::stringOf(entry, cap);
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0')
        caps.keys.push_back(KeySequence{value, scan});
}

void addTerminfoKeys(TermCaps& caps, const terminfo::Entry& entry) {
    using namespace terminfo;
    static constexpr String FUNCTION_KEYS[12] = {kf1, kf2, kf3, kf4, kf5, kf6, kf7, kf8, kf9, kf10, kf11, kf12};
    for (int i = 0; i < 12; ++i) addKey(caps, entry, FUNCTION_KEYS[i], scanCode(functionKey(i), {}));
    static constexpr struct {
        String cap;
        NamedKey key;
    } NAMED_KEYS[] = {
        {kcuu1, NamedKey::Up},   {kcud1, NamedKey::Down}, {kcub1, NamedKey::Left}, {kcuf1, NamedKey::Right},
        {khome, NamedKey::Home}, {kend, NamedKey::End},   {kpp, NamedKey::PgUp},   {knp, NamedKey::PgDn},
        {kich1, NamedKey::Ins},  {kdch1, NamedKey::Del},
    };
    for (const auto& k : NAMED_KEYS) addKey(caps, entry, k.cap, scanCode(k.key, {}));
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
    terminfo::Entry entry;
    if (name.empty() || !terminfo::findEntry(termName, entry)) {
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
    using namespace terminfo;
    caps.addressable = stringOf(entry, cup) != nullptr;
    caps.depth = depthOf(numberOf(entry, colors), colorterm, noColor);
    // The Linux console reports the mouse (through gpm) only in the old form.
    const char* mouseKey = stringOf(entry, kmous);
    caps.mouse = xtermLike(name) || (mouseKey != nullptr && std::strcmp(mouseKey, "\x1b[<") == 0);
    caps.cursorStyle = extendedString(entry, "Ss") != nullptr ||
                       (xtermLike(name) && !startsWithAny(name, "screen "));
    caps.scrollRegion = stringOf(entry, csr) != nullptr;
    caps.backColourErase = flagOf(entry, bce) > 0;
    caps.eraseChars = stringOf(entry, ech) != nullptr;
    caps.parmScroll = stringOf(entry, indn) != nullptr;
    const char* column = stringOf(entry, hpa);
    caps.columnAddress = column != nullptr && std::strcmp(column, "\x1b[%i%p1%dG") == 0;
    caps.lastCellSafe = flagOf(entry, am) <= 0 || flagOf(entry, xenl) > 0;
    caps.enterScreen.clear();
    caps.leaveScreen.clear();
    caps.keypadOn.clear();
    caps.keypadOff.clear();
    takeString(entry, smcup, caps.enterScreen);
    takeString(entry, rmcup, caps.leaveScreen);
    takeString(entry, smkx, caps.keypadOn);
    takeString(entry, rmkx, caps.keypadOff);
    takeString(entry, civis, caps.cursorHide);
    takeString(entry, cnorm, caps.cursorShow);
    addTerminfoKeys(caps, entry);
    return caps;
}

}  // namespace terminal
