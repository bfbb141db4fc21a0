/*
 * Terminal input is buffered as raw bytes and turned, one event per call, into PC key codes or
 * mouse reports. feed() appends to pending_, and next() parses from its front, erasing what each
 * parse used, until an event comes out or more bytes are needed. The parse methods are const and
 * keep no state between calls, so an unfinished sequence is simply parsed again from its first
 * byte once more has arrived. timeout() sets flush_, which makes the parsers settle for what is
 * there instead of waiting. The host is therefore expected to drain next() after feed(), and again
 * after timeout().
 */
#include "platform/host/terminal/input_decoder.hpp"

#include <algorithm>

#include <cstring>
#include <string_view>
#include <utility>

#include "codec/cp437.hpp"
#include "codec/pc_keys.hpp"

namespace terminal {

using pckeys::NamedKey;
using pckeys::Modifiers;
using pckeys::scanCode;
using pckeys::functionKey;
using pckeys::altScanCode;
using pckeys::modifiersFromParameter;

namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr std::size_t MAX_SEQUENCE = 32;  // longer "sequences" are noise
// Enough for an SGR mouse report, which needs three; key sequences use two. Parameters past the
// fourth are skipped over, not stored.
constexpr int MAX_PARAMS = 4;

// The parsers keep 0 from reaching this, because a ch of 0 is what marks an extended key.
InputEvent ordinary(std::uint8_t ch) {
    InputEvent e;
    e.ch = ch;
    return e;
}

InputEvent extended(std::uint8_t scan) {
    InputEvent e;
    e.scan = scan;
    return e;
}

// An event has no modifier field, so Shift, Ctrl and Alt survive only in the scan code chosen
// here.
InputEvent named(NamedKey key, Modifiers mods) { return extended(scanCode(key, mods)); }

// The key of CSI n ~ (VT220, xterm, rxvt and the Linux console); false if none.
// `shifted` is set for the codes that some terminals send for Shift with F1-F10.
bool tildeKey(int n, KeyFlavour flavour, NamedKey& key, bool& shifted) {
    // When the result is false, key is left unset and must not be read.
    shifted = false;
    switch (n) {
        case 1: case 7: key = NamedKey::Home; return true;
        case 2: key = NamedKey::Ins; return true;
        case 3: key = NamedKey::Del; return true;
        case 4: case 8: key = NamedKey::End; return true;
        case 5: key = NamedKey::PgUp; return true;
        case 6: key = NamedKey::PgDn; return true;
        // The codes skip 16 and 22, hence the different offsets: 15 - 11 = 4 is F5, and 17 - 12 =
        // 5 is F6, as functionKey counts from 0.
        case 11: case 12: case 13: case 14: case 15: key = functionKey(n - 11); return true;
        case 17: case 18: case 19: case 20: case 21: key = functionKey(n - 12); return true;
        case 23: key = NamedKey::F11; return true;
        case 24: key = NamedKey::F12; return true;
        default: break;
    }
    // F13-F20 (VT220, xterm, Linux console: Shift-F1 to Shift-F8); rxvt
    // sends the same codes for Shift-F3 to Shift-F10.
    static constexpr int HIGH[] = {25, 26, 28, 29, 31, 32, 33, 34};
    // The position in HIGH gives the key. 28 is at index 2, so it means Shift-F3, or Shift-F5 for
    // rxvt, where the table starts two keys later. 27 and 30 are not in the table and yield no
    // key.
    for (int i = 0; i < 8; ++i) {
        if (HIGH[i] != n) continue;
        key = functionKey(flavour == KeyFlavour::Rxvt ? i + 2 : i);
        shifted = true;
        return true;
    }
    return false;
}

// Shared by parseCsi and parseSs3, since terminals send the same final letter after ESC [ or ESC O
// depending on the keypad mode. On false, key is left unset.
bool cursorKey(std::uint8_t final, NamedKey& key) {
    switch (final) {
        case 'A': key = NamedKey::Up; return true;
        case 'B': key = NamedKey::Down; return true;
        case 'C': key = NamedKey::Right; return true;
        case 'D': key = NamedKey::Left; return true;
        case 'H': key = NamedKey::Home; return true;
        case 'F': key = NamedKey::End; return true;
        case 'P': key = NamedKey::F1; return true;
        case 'Q': key = NamedKey::F2; return true;
        case 'R': key = NamedKey::F3; return true;
        case 'S': key = NamedKey::F4; return true;
        default: return false;
    }
}

// The keypad in application mode: ESC O followed by these.
std::uint8_t keypadChar(std::uint8_t final) {
    // The letters p to y run parallel to the digits: 'u' is five past 'p' and gives '5'.
    if (final >= 'p' && final <= 'y') return static_cast<std::uint8_t>('0' + (final - 'p'));
    switch (final) {
        case 'M': return 0x0D;
        case 'j': return '*';
        case 'k': return '+';
        case 'l': return ',';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        // No keypad key produces 0, so parseSs3 can take it to mean an unknown final byte.
        default: return 0;
    }
}

InputEvent mouseEvent(MouseAction action, MouseButton button, int row, int col) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.action = action;
    e.button = button;
    // Callers have already subtracted the report's origin of 1, so a missing or zero coordinate
    // arrives as -1 and is clamped here. There is no upper limit; the decoder does not know the
    // window's size.
    e.row = row < 0 ? 0 : row;
    e.col = col < 0 ? 0 : col;
    return e;
}

// The button byte of a mouse report (SGR or X10 form), release being known apart.
bool decodeMouse(int b, bool release, int row, int col, InputEvent& event) {
    // The wheel bit has to be tested first, because the low two bits then give a direction and not
    // a button: 64 is up, 65 is down, 66 and 67 are dropped. The bits for Shift, Meta and Ctrl (4,
    // 8, 16) are ignored throughout, so 16 is still a plain left button.
    if (b & 64) {
        const int wheel = b & 3;
        if (wheel > 1) return false;  // a sideways wheel
        event = mouseEvent(wheel == 0 ? MouseAction::WheelUp : MouseAction::WheelDown,
                           MouseButton::None, row, col);
        return true;
    }
    // Motion is reported without a button, even in a drag: 32 (left held) and 35 (none held) give
    // the same event.
    if (b & 32) {
        event = mouseEvent(MouseAction::Motion, MouseButton::None, row, col);
        return true;
    }
    const int button = b & 3;
    if (button == 3) {  // X10 form: a release of some button
        event = mouseEvent(MouseAction::Release, MouseButton::None, row, col);
        return true;
    }
    static constexpr MouseButton BUTTONS[] = {MouseButton::Left, MouseButton::Middle,
                                              MouseButton::Right};
    // button is 0 to 2 here, as 3 has returned above, so the index stays inside BUTTONS.
    event = mouseEvent(release ? MouseAction::Release : MouseAction::Press, BUTTONS[button], row,
                       col);
    return true;
}

}  // namespace

InputDecoder::InputDecoder(KeyFlavour flavour, std::vector<KeySequence> terminfoKeys)
    : flavour_(flavour), keys_(std::move(terminfoKeys)) {}

void InputDecoder::feed(const std::uint8_t* bytes, std::size_t n) {
    // An empty read is no new input and must not cancel a timeout that is still to be acted on.
    if (n == 0) return;
    pending_.insert(pending_.end(), bytes, bytes + n);
    // New bytes may complete the waiting sequence, so an earlier timeout no longer applies.
    flush_ = false;
}

// Only sets the flag; the events themselves come from the calls to next() that follow.
void InputDecoder::timeout() { flush_ = true; }

bool InputDecoder::next(InputEvent& event) {
    while (!pending_.empty()) {
        std::size_t used = 0;
        const Parse result = parse(pending_.data(), pending_.size(), used, event);
        // The bytes stay in pending_ for the next attempt, and event has not been filled.
        if (result == Parse::NeedMore) return false;
        // Dropped input is erased just like an event's bytes. Each parser reports at least one
        // byte used in both cases, which is what lets this loop end.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
        if (result == Parse::Event) return true;
    }
    // The timeout holds until the buffer is empty, possibly over several calls, and must not carry
    // over to bytes that come later.
    flush_ = false;
    return false;
}

// Looks at the front of the buffer only and needs n to be at least 1. used counts the bytes to
// remove and has meaning only for Event and Dropped.
InputDecoder::Parse InputDecoder::parse(const std::uint8_t* p, std::size_t n, std::size_t& used,
                                        InputEvent& event) const {
    const std::uint8_t b = p[0];
    used = 1;
    if (b == ESC) return parseEscape(p, n, used, event);
    if (b == 0x7F) {
        event = ordinary(0x08);  // Backspace, whichever byte the terminal sends
        return Parse::Event;
    }
    if (b == 0x00) {
        event = extended(0x03);  // Ctrl-@ (Ctrl-2), the PC's NUL key
        return Parse::Event;
    }
    if (b < 0x80) {
        event = ordinary(b);
        return Parse::Event;
    }
    return parseUtf8(p, n, used, event);
}

InputDecoder::Parse InputDecoder::parseEscape(const std::uint8_t* p, std::size_t n,
                                              std::size_t& used, InputEvent& event) const {
    // The terminal's own descriptions take precedence over the built-in parsing. The first match
    // wins, so list order decides where one sequence is the beginning of another. Entries under
    // two bytes are skipped, since a bare ESC would match every sequence.
    for (const KeySequence& key : keys_) {
        if (key.bytes.size() < 2 || key.bytes.size() > n) continue;
        if (std::memcmp(p, key.bytes.data(), key.bytes.size()) == 0) {
            used = key.bytes.size();
            event = extended(key.scan);
            return Parse::Event;
        }
    }
    if (n == 1) {
        // A lone ESC is either the Esc key or the start of a sequence, and only the timeout can
        // tell them apart.
        if (!flush_) return Parse::NeedMore;
        event = ordinary(ESC);
        return Parse::Event;
    }
    const std::uint8_t c = p[1];
    Parse result = Parse::Dropped;
    // A sequence is looked for in its first MAX_SEQUENCE + 1 bytes only, so
    // that noise is dropped alike however the reads split it.
    const std::size_t window = std::min(n, MAX_SEQUENCE + 1);
    if (c == '[' || c == 'O') {
        result = c == '[' ? parseCsi(p, window, 2, false, used, event)
                          : parseSs3(p, window, 2, false, used, event);
    } else if (c == ESC) {
        // ESC ESC [ ... is the Alt form of a key in terminals that send Alt as an ESC prefix.
        if (n == 2 && !flush_) return Parse::NeedMore;
        if (n > 2 && (p[2] == '[' || p[2] == 'O')) {
            result = p[2] == '[' ? parseCsi(p, window, 3, true, used, event)
                                 : parseSs3(p, window, 3, true, used, event);
            if (result != Parse::NeedMore || !flush_) return result;
        }
        // Only the first ESC is used up; the rest is parsed again by itself. After a timeout, ESC
        // ESC [ thus gives Esc and then Alt-[, and ESC ESC gives Esc twice.
        used = 1;
        event = ordinary(ESC);
        return Parse::Event;
    } else {
        // ESC and a character is how terminals send Alt with a key; 0 means that the PC has no
        // such Alt combination.
        const std::uint8_t scan = altScanCode(c);
        if (scan != 0) {
            used = 2;
            event = extended(scan);
        } else {
            used = 1;  // Esc, then the other byte on its own
            event = ordinary(ESC);
        }
        return Parse::Event;
    }
    if (result != Parse::NeedMore) return result;
    // With 33 bytes seen and still no final byte, those 33 are discarded and parsing starts afresh
    // behind them. At 32 bytes it still waits.
    if (window > MAX_SEQUENCE) {
        used = window;
        return Parse::Dropped;
    }
    if (!flush_) return Parse::NeedMore;
    if (n == 2) {  // ESC [ or ESC O and nothing more: Alt-[ or Alt-O
        used = 2;
        event = extended(altScanCode(c));
        return Parse::Event;
    }
    used = n;  // a sequence cut short
    return Parse::Dropped;
}

// start is the index after the '[': 2 normally, 3 after an ESC prefix, when alt is true. n is the
// limited window and not the whole buffer.
InputDecoder::Parse InputDecoder::parseCsi(const std::uint8_t* p, std::size_t n, std::size_t start,
                                           bool alt, std::size_t& used, InputEvent& event) const {
    std::size_t i = start;
    // Must come before the parameter loop, which would take the second '[' for the final byte and
    // leave the letter behind as a typed key.
    if (i < n && p[i] == '[') {  // Linux console F1-F5: ESC [ [ A ... E
        if (i + 1 >= n) return Parse::NeedMore;
        used = i + 2;
        const std::uint8_t f = p[i + 1];
        if (f < 'A' || f > 'E') return Parse::Dropped;
        Modifiers mods;
        mods.alt = alt;
        event = named(functionKey(f - 'A'), mods);
        return Parse::Event;
    }
    if (i < n && p[i] == 'M') {  // X10 mouse report: button, column, row bytes
        // The three bytes after M are raw values offset by 32, with cells counted from 1. The
        // bytes 32, 43, 38 mean left button, column 10, row 5.
        if (i + 4 > n) return Parse::NeedMore;
        used = i + 4;
        const int b = p[i + 1] - 32;
        return decodeMouse(b, false, p[i + 3] - 33, p[i + 2] - 33, event) ? Parse::Event
                                                                          : Parse::Dropped;
    }
    const bool sgrMouse = i < n && p[i] == '<';
    bool privateMarker = false;
    if (i < n && (p[i] == '<' || p[i] == '?' || p[i] == '>' || p[i] == '=')) {
        privateMarker = true;
        ++i;
    }
    int params[MAX_PARAMS] = {0, 0, 0, 0};
    int count = 0;
    bool inParam = false;
    // Any byte outside 30h to 3Fh ends the parameters and is taken as the final byte.
    for (; i < n && p[i] >= 0x30 && p[i] <= 0x3F; ++i) {
        if (p[i] == ';' || p[i] == ':') {
            if (count < MAX_PARAMS) ++count;
            inParam = false;
        } else if (p[i] <= '9') {
            // The limit stops growth before an int can overflow: at most 99999 * 10 + 9 is stored,
            // and further digits are ignored.
            if (count < MAX_PARAMS && params[count] < 100000)
                params[count] = params[count] * 10 + (p[i] - '0');
            inParam = true;
        }
    }
    // Turns the number of separators into the number of parameters. "5" gives 1, "1;5" gives 2,
    // and an empty one after a separator counts as 0.
    if (inParam || count > 0) count = count < MAX_PARAMS ? count + 1 : MAX_PARAMS;
    if (i >= n) return Parse::NeedMore;
    const std::uint8_t final = p[i];
    used = i + 1;

    if (sgrMouse) {
        if ((final != 'M' && final != 'm') || count < 3) return Parse::Dropped;
        // SGR gives the column before the row, both from 1: ESC [ < 0 ; 11 ; 6 M is a left press
        // at row 5, column 10. The final m marks a release, and the button is still named.
        return decodeMouse(params[0], final == 'm', params[2] - 1, params[1] - 1, event)
                   ? Parse::Event
                   : Parse::Dropped;
    }
    // Such sequences are the terminal's replies and not keys; they are consumed whole so that
    // their digits do not appear as typing.
    if (privateMarker) return Parse::Dropped;

    // The second parameter carries the modifiers, as in xterm's ESC [ 1 ; 5 A for Ctrl-Up. Without
    // it, 1 stands for no modifiers.
    Modifiers mods = modifiersFromParameter(count >= 2 ? params[1] : 1);
    mods.alt = mods.alt || alt;
    NamedKey key;
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        bool shifted = false;
        if (!tildeKey(params[0], flavour_, key, shifted)) return Parse::Dropped;
        // rxvt marks Shift with $, Ctrl with ^ and both with @.
        mods.shift = mods.shift || shifted || final == '$' || final == '@';
        mods.ctrl = mods.ctrl || final == '^' || final == '@';
        event = named(key, mods);
        return Parse::Event;
    }
    if (final >= 'a' && final <= 'd') {  // rxvt: Shift with the arrows
        static constexpr NamedKey ARROWS[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right,
                                              NamedKey::Left};
        event = named(ARROWS[final - 'a'], mods);
        return Parse::Event;
    }
    if (final == 'Z') {  // Shift-Tab
        event = extended(0x0F);
        return Parse::Event;
    }
    if (!cursorKey(final, key)) return Parse::Dropped;
    event = named(key, mods);
    return Parse::Event;
}

InputDecoder::Parse InputDecoder::parseSs3(const std::uint8_t* p, std::size_t n, std::size_t start,
                                           bool alt, std::size_t& used, InputEvent& event) const {
    std::size_t i = start;
    int modifier = 1;
    // Without digits the modifier stays 1, meaning none; with digits it has to start from 0, so
    // that ESC O 5 A gives 5 and not 15.
    if (i < n && p[i] >= '0' && p[i] <= '9') modifier = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
        if (modifier < 100000) modifier = modifier * 10 + (p[i] - '0');
    if (i >= n) return Parse::NeedMore;
    const std::uint8_t final = p[i];
    used = i + 1;
    Modifiers mods = modifiersFromParameter(modifier);
    mods.alt = mods.alt || alt;
    NamedKey key;
    if (cursorKey(final, key)) {
        event = named(key, mods);
        return Parse::Event;
    }
    if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl with the arrows
        // In the order of the letters a to d, which is that of A to D in cursorKey.
        static constexpr NamedKey ARROWS[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right,
                                              NamedKey::Left};
        mods.ctrl = true;
        event = named(ARROWS[final - 'a'], mods);
        return Parse::Event;
    }
    const std::uint8_t ch = keypadChar(final);
    if (ch == 0) return Parse::Dropped;
    event = ordinary(ch);
    return Parse::Event;
}

InputDecoder::Parse InputDecoder::parseUtf8(const std::uint8_t* p, std::size_t n,
                                            std::size_t& used, InputEvent& event) const {
    const std::uint8_t b = p[0];
    // C0h and C1h could only begin overlong forms, so lead bytes start at C2h.
    const std::size_t length = b >= 0xF8 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
    used = 1;
    if (length == 1) return Parse::Dropped;  // a stray continuation byte or no lead byte
    // What has arrived is checked before asking for more, so a bad lead byte does not hold up or
    // swallow the key after it: C3h 41h drops C3h, and 'A' is parsed next.
    for (std::size_t i = 1; i < length && i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return Parse::Dropped;
    if (n < length) return flush_ ? Parse::Dropped : Parse::NeedMore;
    std::size_t pos = 0;
    char32_t cp = 0;
    const std::string_view text(reinterpret_cast<const char*>(p), length);
    if (!cp437::decodeUtf8(text, pos, cp)) return Parse::Dropped;
    // From here the whole character is consumed, even when code page 437 has no byte for it. C3h
    // A9h, an e with an acute accent, uses two bytes and gives 82h.
    used = pos;
    std::uint8_t byte = 0;
    if (!cp437::fromUnicode(cp, byte) || byte == 0x00) return Parse::Dropped;
    event = ordinary(byte);
    return Parse::Event;
}

}  // namespace terminal
