/*
 * Turns the written key script into arrivals and plays an arrival on the machine. parseTokens
 * strips the group brackets from each token, has parseAction translate the rest into one or more
 * actions, and files them as an arrival of their own or adds them to the open group. Parsing stops
 * at the first bad token with a message that quotes it. deliver later maps each action to one call
 * on the machine, in the order written.
 */
#include "platform/host/script/tokens.hpp"

#include <string_view>

#include "codec/cp437.hpp"
#include "codec/hex.hpp"
#include "platform/pc/machine.hpp"

namespace script {
namespace {

struct NamedKey {
    const char* name;
    Action action;
};

// Names match exactly, case included, so "esc" is unknown. The mouse entries carry 0 because
// deliver does not read a value for them.
constexpr NamedKey NAMED_KEYS[] = {
    {"Esc", {Action::Kind::Key, 0x1B}},        {"Enter", {Action::Kind::Key, 0x0D}},
    {"Backspace", {Action::Kind::Key, 0x08}},  {"Tab", {Action::Kind::Key, 0x09}},
    {"Space", {Action::Kind::Key, 0x20}},
    {"Up", {Action::Kind::ExtendedKey, 0x48}}, {"Down", {Action::Kind::ExtendedKey, 0x50}},
    {"Left", {Action::Kind::ExtendedKey, 0x4B}}, {"Right", {Action::Kind::ExtendedKey, 0x4D}},
    {"PgUp", {Action::Kind::ExtendedKey, 0x49}}, {"PgDn", {Action::Kind::ExtendedKey, 0x51}},
    {"Home", {Action::Kind::ExtendedKey, 0x47}}, {"End", {Action::Kind::ExtendedKey, 0x4F}},
    {"Ins", {Action::Kind::ExtendedKey, 0x52}},  {"Del", {Action::Kind::ExtendedKey, 0x53}},
    {"F1", {Action::Kind::ExtendedKey, 0x3B}},   {"F2", {Action::Kind::ExtendedKey, 0x3C}},
    {"F3", {Action::Kind::ExtendedKey, 0x3D}},   {"F4", {Action::Kind::ExtendedKey, 0x3E}},
    {"F5", {Action::Kind::ExtendedKey, 0x3F}},   {"F6", {Action::Kind::ExtendedKey, 0x40}},
    {"F7", {Action::Kind::ExtendedKey, 0x41}},   {"F8", {Action::Kind::ExtendedKey, 0x42}},
    {"F9", {Action::Kind::ExtendedKey, 0x43}},   {"F10", {Action::Kind::ExtendedKey, 0x44}},
    {"F11", {Action::Kind::ExtendedKey, 0x85}},  {"F12", {Action::Kind::ExtendedKey, 0x86}},
    {"click", {Action::Kind::Click, 0}},         {"hold", {Action::Kind::Hold, 0}},
    {"release", {Action::Kind::Release, 0}},     {"right", {Action::Kind::RightClick, 0}},
};

// The scan codes of the letter keys A to Z on the PC keyboard.
constexpr int LETTER_SCAN_CODES[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// "0xNN": one or two hex digits, the 0x required.
bool parseByte(std::string_view text, int& value) {
    std::uint8_t byte = 0;
    // The prefix is tested first, so substr(2) is taken from text that has it. On failure value is
    // left as it was.
    if (!hex::hasPrefix(text) || !hex::parseDigits(text.substr(2), byte)) return false;
    value = byte;
    return true;
}

// A signed decimal count of mickeys that a 16-bit counter can hold.
bool parseMickeys(std::string_view text, int& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits is refused here. Five digits reach 99999 at most, so the sum below
    // cannot overflow an int before the range check; the limit counts leading zeros too, so
    // "000001" is refused.
    if (text.empty() || text.size() > 5) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Checked before the sign is applied, so the range is the same both ways and -32768 is
    // refused. "-120" builds 1, 12, 120 and ends as -120.
    if (value > 32767) return false;
    if (negative) value = -value;
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// 'text': each character a key, UTF-8 in the script, code page 437 on the machine.
bool parseText(std::string_view inner, Arrival& out, std::string& error) {
    std::size_t pos = 0;
    // The loop relies on decodeUtf8 moving pos past the character it read. Empty text adds no
    // actions and is not an error.
    while (pos < inner.size()) {
        char32_t cp = 0;
        if (!cp437::decodeUtf8(inner, pos, cp)) {
            error = "not UTF-8";
            return false;
        }
        std::uint8_t byte = 0;
        // A character without a code page 437 byte fails the whole token. Keys before it are
        // already in out, but parseTokens drops them with the failure.
        if (!cp437::fromUnicode(cp, byte)) {
            std::string glyph;
            cp437::appendUtf8(glyph, cp);
            error = "\"" + glyph + "\" is not in code page 437";
            return false;
        }
        out.push_back(Action{Action::Kind::Key, byte});
    }
    return true;
}

// One token without its brackets into the actions it stands for.
bool parseAction(std::string_view token, Arrival& out, std::string& error) {
    // The size test keeps a lone quote from counting as its own closing quote. Only the outer pair
    // is removed, so a quote inside the text is typed as it stands. The token must not be empty,
    // since front() is read here and below; parseTokens sees to that.
    if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
        return parseText(token.substr(1, token.size() - 2), out, error);
    }
    if (token.front() == '\'') {
        error = "text without its closing quote";
        return false;
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (token == key.name) {
            out.push_back(key.action);
            return true;
        }
    }
    // Exactly one letter may follow "Alt-", and both cases give the same key: "Alt-C" and "Alt-c"
    // take index 2, scan code 0x2E. Anything else in that place, such as a digit, falls through to
    // the unknown token message.
    if (token.size() == 5 && startsWith(token, "Alt-")) {
        const char letter = token[4];
        if (letter >= 'A' && letter <= 'Z') {
            out.push_back(Action{Action::Kind::ExtendedKey, LETTER_SCAN_CODES[letter - 'A']});
            return true;
        }
        if (letter >= 'a' && letter <= 'z') {
            out.push_back(Action{Action::Kind::ExtendedKey, LETTER_SCAN_CODES[letter - 'a']});
            return true;
        }
    }
    int value = 0;
    if (startsWith(token, "0x") || startsWith(token, "0X")) {
        if (!parseByte(token, value)) {
            error = "a key byte is 0x and one or two hex digits";
            return false;
        }
        out.push_back(Action{Action::Kind::Key, value});
        return true;
    }
    // Reaches scan codes that have no name in the table; "ext:0x3B" gives the same action as "F1".
    // The 0x is required here as well, so "ext:3B" is refused.
    if (startsWith(token, "ext:")) {
        if (!parseByte(token.substr(4), value)) {
            error = "an extended key is ext:0x and one or two hex digits";
            return false;
        }
        out.push_back(Action{Action::Kind::ExtendedKey, value});
        return true;
    }
    // The order of the two prefixes does not matter, since "hmove:" does not begin with "move:".
    // "move:-8" becomes a Move of -8, which is upwards.
    for (const auto& [prefix, kind] : {std::pair{std::string_view("move:"), Action::Kind::Move},
                                       std::pair{std::string_view("hmove:"),
                                                 Action::Kind::HorizontalMove}}) {
        if (startsWith(token, prefix)) {
            if (!parseMickeys(token.substr(prefix.size()), value)) {
                error = "the motion is a whole number from -32767 to 32767";
                return false;
            }
            out.push_back(Action{kind, value});
            return true;
        }
    }
    // A lone letter is most likely a key meant to be typed.
    error = token.size() == 1 ? "unknown token; a key typed is written in quotes: '" + std::string(token) + "'"
                              : "unknown token";
    return false;
}

}  // namespace

bool parseTokens(const std::vector<std::string>& tokens, std::vector<Arrival>& arrivals,
                 std::string& error) {
    // The caller's earlier arrivals are gone even when parsing fails, and after a failure the list
    // holds those completed before the bad token, so it is not to be used then.
    arrivals.clear();
    bool inGroup = false;
    std::string opening;  // the token that opened the group
    Arrival group;
    for (const std::string& whole : tokens) {
        std::string_view token = whole;
        auto fail = [&](const std::string& why) {
            error = "bad token \"" + whole + "\": " + why;
            return false;
        };
        // One bracket is taken from each end, so a bracket may stand alone or touch its token:
        // "[Esc" "Enter]" and "[" "Esc" "Enter" "]" give the same arrival of two keys. Brackets
        // inside quotes stay, because the quote is then the outermost character.
        const bool opens = !token.empty() && token.front() == '[';
        if (opens) token.remove_prefix(1);
        const bool closes = !token.empty() && token.back() == ']';
        if (closes) token.remove_suffix(1);
        if (opens) {
            if (inGroup) return fail("a group inside a group");
            inGroup = true;
            opening = whole;
            group.clear();
        }
        if (!token.empty()) {
            // A bracket still at an end after one was stripped means doubled brackets, as in
            // "[[Esc".
            if (token.front() == '[' || token.back() == ']') return fail("a group inside a group");
            Arrival actions;
            std::string why;
            if (!parseAction(token, actions, why)) return fail(why);
            if (inGroup) {
                group.insert(group.end(), actions.begin(), actions.end());
            } else {
                // One token can hold several actions: 'dir' is one arrival of three keys, all
                // typed at the same moment.
                arrivals.push_back(actions);
            }
        } else if (!opens && !closes) {
            return fail("empty");
        }
        // Closing comes after the token's own actions are added, so the key in "Enter]" still
        // belongs to the group. "[]" yields an empty arrival, which uses up one wait without any
        // input.
        if (closes) {
            if (!inGroup) return fail("']' without '['");
            inGroup = false;
            arrivals.push_back(group);
        }
    }
    // Known only once the tokens run out, so the message quotes the token that opened the group,
    // not the last one read.
    if (inGroup) {
        error = "bad token \"" + opening + "\": its group is not closed with ']'";
        return false;
    }
    return true;
}

void deliver(const Arrival& arrival, pc::Machine& machine) {
    for (const Action& action : arrival) {
        switch (action.kind) {
        case Action::Kind::Key:
            // The cast loses nothing for parsed actions, whose key values come from a byte or from
            // the tables above.
            machine.typeKey(static_cast<std::uint8_t>(action.value));
            break;
        case Action::Kind::ExtendedKey:
            machine.typeExtendedKey(static_cast<std::uint8_t>(action.value));
            break;
        // Button 0 is the left one and button 1 the right.
        case Action::Kind::Click:
            machine.clickButton(0);
            break;
        case Action::Kind::Hold:
            machine.pressButton(0);
            break;
        case Action::Kind::Release:
            machine.releaseButton(0);
            break;
        case Action::Kind::RightClick:
            machine.clickButton(1);
            break;
        case Action::Kind::Move:
            // moveMouse takes the vertical motion first and the horizontal second, so swapping the
            // arguments would turn the axes round.
            machine.moveMouse(action.value, 0);
            break;
        case Action::Kind::HorizontalMove:
            machine.moveMouse(0, action.value);
            break;
        }
    }
}

}  // namespace script
