/*
 * Exercises the path from typed script words to machine state in two halves: parseTokens turns
 * words into arrivals, and deliver applies one arrival to a machine. An arrival is a list of
 * actions that take effect at the same moment, so most words give one action while quoted text and
 * bracket groups can give several or none. The parsing tests compare whole arrivals, and the
 * delivery test reads back the keyboard bytes and mouse state.
 */
#include "platform/host/script/tokens.hpp"

#include <gtest/gtest.h>

#include "platform/pc/machine.hpp"

namespace {

using script::Action;
using script::Arrival;
using Kind = script::Action::Kind;

Action key(int b) { return Action{Kind::Key, b}; }
Action ext(int b) { return Action{Kind::ExtendedKey, b}; }

// A failed parse is recorded but does not stop the caller, which still gets whatever the list
// holds. Callers must therefore check the size before indexing.
std::vector<Arrival> parse(const std::vector<std::string>& tokens) {
    std::vector<Arrival> arrivals;
    std::string error;
    EXPECT_TRUE(script::parseTokens(tokens, arrivals, error)) << error;
    return arrivals;
}

TEST(Tokens, EveryKindOfToken) {
    struct Case {
        const char* token;
        Arrival actions;
    } cases[] = {
        {"Esc", {key(0x1B)}},          {"Enter", {key(0x0D)}},      {"Backspace", {key(0x08)}},
        {"Tab", {key(0x09)}},          {"Space", {key(0x20)}},      {"Up", {ext(0x48)}},
        {"Down", {ext(0x50)}},         {"Left", {ext(0x4B)}},       {"Right", {ext(0x4D)}},
        {"PgUp", {ext(0x49)}},         {"PgDn", {ext(0x51)}},       {"Home", {ext(0x47)}},
        {"End", {ext(0x4F)}},          {"Ins", {ext(0x52)}},        {"Del", {ext(0x53)}},
        {"F1", {ext(0x3B)}},           {"F3", {ext(0x3D)}},         {"F10", {ext(0x44)}},
        {"F11", {ext(0x85)}},          {"F12", {ext(0x86)}},        {"Alt-A", {ext(0x1E)}},
        {"Alt-F", {ext(0x21)}},        {"Alt-H", {ext(0x23)}},      {"Alt-M", {ext(0x32)}},
        {"Alt-Q", {ext(0x10)}},        {"Alt-Z", {ext(0x2C)}},      {"0x03", {key(0x03)}},
        {"0xe1", {key(0xE1)}},         {"0x7", {key(0x07)}},        {"ext:0x00", {ext(0x00)}},
        {"ext:0x1B", {ext(0x1B)}},     {"'a b'", {key('a'), key(' '), key('b')}},
        {"'\xC3\x9F\xCE\xB2\xE2\x95\x94'", {key(0xE1), key(0xE1), key(0xC9)}},
        {"''", {}},
        {"click", {{Kind::Click, 0}}}, {"hold", {{Kind::Hold, 0}}}, {"release", {{Kind::Release, 0}}},
        {"right", {{Kind::RightClick, 0}}}, {"move:11", {{Kind::Move, 11}}},
        {"move:-11", {{Kind::Move, -11}}}, {"hmove:40", {{Kind::HorizontalMove, 40}}},
    };
    for (const Case& c : cases) {
        const std::vector<Arrival> arrivals = parse({c.token});
        // ASSERT rather than EXPECT, because indexing an empty vector below would be undefined.
        // Empty quotes also pass: they give one arrival without actions, not zero arrivals.
        ASSERT_EQ(arrivals.size(), 1u) << c.token;
        EXPECT_EQ(arrivals[0], c.actions) << c.token;
    }
}

TEST(Tokens, GroupsArriveAtOneMomentWithBracketsAloneOrAttached) {
    // Nine words make five arrivals. A bracket inside quotes is text, so it becomes a key and
    // closes nothing, and an empty group still counts as an arrival.
    const std::vector<Arrival> expected = {
        {key(0x1B)}, {ext(0x50), {Kind::Click, 0}}, {{Kind::Move, 6}, {Kind::Move, 6}}, {key(']')}, {}};
    EXPECT_EQ(parse({"Esc", "[Down", "click]", "[", "move:6", "move:6", "]", "[']']", "[]"}), expected);
    EXPECT_EQ(parse({"[Down]"}), (std::vector<Arrival>{{ext(0x50)}}));
}

TEST(Tokens, BadTokensAreClearErrors) {
    // Each entry is a whole word list, since the faults of nested, unopened and unclosed groups
    // can lie in how words combine. The distance 40000 is above 32767, the largest signed 16-bit
    // value.
    const std::vector<std::string> bad[] = {
        {"Escape"}, {"right-click"}, {"f1"}, {"F13"}, {"0x"}, {"0x123"}, {"0xG1"}, {"ext:12"},
        {"move:"}, {"move:abc"}, {"move:40000"}, {"'abc"}, {"'\xE2\x82\xAC'"}, {""},
        {"[", "[Esc", "]"}, {"Esc]"}, {"[Esc"}, {"Alt-1"},
    };
    for (const std::vector<std::string>& tokens : bad) {
        std::vector<Arrival> arrivals;
        std::string error;
        EXPECT_FALSE(script::parseTokens(tokens, arrivals, error)) << tokens.back();
        EXPECT_NE(error.find("bad token"), std::string::npos) << error;
    }
    std::vector<Arrival> arrivals;
    std::string error;
    // The valid Esc in front shows that the message names the word that failed, not the first one.
    ASSERT_FALSE(script::parseTokens({"Esc", "Jump"}, arrivals, error));
    EXPECT_EQ(error, "bad token \"Jump\": unknown token");
}

TEST(Tokens, DeliveryPutsKeysInTheBufferAndTheRestInTheDriver) {
    pc::Machine m;
    script::deliver({key('x'), ext(0x3B), {Kind::Click, 0}, {Kind::Hold, 0}, {Kind::RightClick, 0},
                     {Kind::Move, -3}, {Kind::HorizontalMove, 9}},
                    m);
    // An extended key takes two bytes, a zero and then its code, so two keys fill three bytes.
    EXPECT_EQ(m.keyboard.bytes(), (std::vector<std::uint8_t>{'x', 0x00, 0x3B}));
    // Click and hold each press button 0, which makes two presses, but only hold leaves it down.
    EXPECT_EQ(m.mouse.pressCount[0], 2);
    EXPECT_TRUE(m.mouse.down[0]);
    EXPECT_EQ(m.mouse.pressCount[1], 1);
    EXPECT_FALSE(m.mouse.down[1]);
    EXPECT_EQ(static_cast<std::int16_t>(m.mouse.vertical), -3);
    EXPECT_EQ(static_cast<std::int16_t>(m.mouse.horizontal), 9);
    // Uses the same machine, because the release needs the button still held from the first
    // delivery.
    script::deliver({{Kind::Release, 0}}, m);
    EXPECT_FALSE(m.mouse.down[0]);
}

}  // namespace
