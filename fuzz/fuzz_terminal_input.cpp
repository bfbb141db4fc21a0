// Arbitrary bytes from a terminal through the input decoder and the mouse
// tracker. The decoder must never crash, must give every byte up once the
// input has paused, and must not depend on how the bytes were split between
// reads: the same stream read at once or in pieces gives the same events.
//
// Input: byte 0 chooses the terminal, byte 1 how the stream is cut into
// reads; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/host/terminal/input_decoder.hpp"
#include "platform/host/terminal/mouse_tracker.hpp"
#include "platform/host/tty/terminal_caps.hpp"

namespace {

using terminal::InputDecoder;
using terminal::InputEvent;

bool same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.ch == b.ch && a.scan == b.scan && a.action == b.action &&
           a.button == b.button && a.row == b.row && a.col == b.col;
}

void drain(InputDecoder& decoder, std::vector<InputEvent>& events) {
    InputEvent event;
    while (decoder.next(event)) {
        if (event.kind == InputEvent::Kind::Mouse && (event.row < 0 || event.col < 0)) std::abort();
        events.push_back(event);
    }
}

// The decoder as the terminal host drives it: read, decode, and once nothing
// more comes, the pause.
std::vector<InputEvent> decode(const terminal::TermCaps& caps, const std::uint8_t* bytes,
                               std::size_t n, unsigned cut) {
    InputDecoder decoder(caps.flavour, caps.keys);
    std::vector<InputEvent> events;
    std::size_t at = 0;
    while (at < n) {
        std::size_t piece = cut == 0 ? n - at : 1 + (at * 7 + cut) % (cut + 1);
        if (piece > n - at) piece = n - at;
        decoder.feed(bytes + at, piece);
        at += piece;
        drain(decoder, events);
    }
    decoder.timeout();
    drain(decoder, events);
    if (decoder.incomplete()) std::abort();  // bytes kept back for ever
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const terminal::TermCaps TERMINALS[] = {
        terminal::detectCaps("xterm-256color", nullptr, nullptr),
        terminal::detectCaps("rxvt-unicode", nullptr, nullptr),
        terminal::detectCaps("linux", nullptr, nullptr),
        terminal::detectCaps("screen", nullptr, nullptr),
        terminal::detectCaps("dumb", nullptr, nullptr),
    };
    if (size < 2) return 0;
    const terminal::TermCaps& caps = TERMINALS[data[0] % std::size(TERMINALS)];
    const std::uint8_t* stream = data + 2;
    const std::size_t n = size - 2;

    const std::vector<InputEvent> whole = decode(caps, stream, n, 0);
    const std::vector<InputEvent> pieces = decode(caps, stream, n, data[1] % 16);
    if (whole.size() != pieces.size()) std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (!same(whole[i], pieces[i])) std::abort();

    terminal::MouseTracker tracker;
    for (const InputEvent& event : whole) {
        if (event.kind != InputEvent::Kind::Mouse) continue;
        const terminal::MouseChange change = tracker.apply(event);
        if (change.pressLeft < 0 || change.pressRight < 0) std::abort();
    }
    return 0;
}
