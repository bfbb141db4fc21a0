#pragma once
// Turns the bytes a terminal sends into PC keys (an ordinary byte, or 00h and
// a scan code) and mouse reports.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/terminal/term_caps.hpp"

namespace terminal {

enum class MouseAction : std::uint8_t { Press, Release, Motion, WheelUp, WheelDown };
enum class MouseButton : std::uint8_t { Left, Middle, Right, None };

struct InputEvent {
    enum class Kind : std::uint8_t { Key, Mouse };
    Kind kind = Kind::Key;
    std::uint8_t ch = 0;    // the byte of an ordinary key; 0 for an extended key
    std::uint8_t scan = 0;  // the scan code of an extended key
    MouseAction action = MouseAction::Motion;
    MouseButton button = MouseButton::None;
    int row = 0;  // the pointer's cell, from 0
    int col = 0;
};

class InputDecoder {
public:
    explicit InputDecoder(KeyFlavour flavour = KeyFlavour::Xterm,
                          std::vector<KeySequence> terminfoKeys = {});

    void feed(const std::uint8_t* bytes, std::size_t n);
    // The next whole event; false when none is complete yet.
    bool next(InputEvent& event);
    // Bytes wait that may be the start of a longer sequence (a lone Esc so far).
    bool incomplete() const { return !pending_.empty(); }
    // Nothing more came in time: what waits is taken as it stands (Esc is a key).
    void timeout();

private:
    enum class Parse : std::uint8_t { Event, Dropped, NeedMore };

    Parse parse(const std::uint8_t* p, std::size_t n, std::size_t& used, InputEvent& event) const;
    Parse parseEscape(const std::uint8_t* p, std::size_t n, std::size_t& used,
                      InputEvent& event) const;
    Parse parseCsi(const std::uint8_t* p, std::size_t n, std::size_t start, bool alt,
                   std::size_t& used, InputEvent& event) const;
    Parse parseSs3(const std::uint8_t* p, std::size_t n, std::size_t start, bool alt,
                   std::size_t& used, InputEvent& event) const;
    Parse parseUtf8(const std::uint8_t* p, std::size_t n, std::size_t& used,
                    InputEvent& event) const;

    KeyFlavour flavour_;
    std::vector<KeySequence> keys_;
    std::vector<std::uint8_t> pending_;
    bool flush_ = false;
};

}  // namespace terminal
