#include "platform/dosbox/player/trace.hpp"

#include "platform/dosbox/player/dos_calls.hpp"
#include "platform/dosbox/player/wire_format.hpp"

namespace trace {
namespace {

constexpr std::uint16_t BIOS_DATA = 0x40;
constexpr std::uint16_t VIDEO_MODE = 0x49;
constexpr std::uint16_t CURSOR_POSITION = 0x50;  // page 0: column, then row
constexpr std::uint16_t CURSOR_SHAPE = 0x60;     // end line, then start line
constexpr std::uint16_t CRTC_BASE = 0x63;
constexpr std::uint16_t MODE_REGISTER = 0x65;    // the BIOS's copy of 3D8h (3B8h)
constexpr std::uint16_t PALETTE_REGISTER = 0x66; // the BIOS's copy of 3D9h

constexpr std::uint16_t ATTRIBUTE_PORT = 0x3C0;
constexpr std::uint8_t ATTRIBUTE_MODE = 0x10;  // bit 3: blink
constexpr std::uint8_t OVERSCAN = 0x11;        // the border

struct Trace {
    std::uint16_t handle;
    bool vga;
    std::uint8_t ending;
    std::uint8_t code;
    bool stopped;
};
Trace t;

std::uint8_t biosByte(std::uint16_t offset) { return far::load(BIOS_DATA, offset); }

std::uint16_t videoSegment() { return biosByte(VIDEO_MODE) == 7 ? 0xB000 : 0xB800; }

std::uint8_t crtcRegister(std::uint8_t index) {
    const std::uint16_t base = far::loadWord(BIOS_DATA, CRTC_BASE);
    port::out(base, index);
    return port::in(static_cast<std::uint16_t>(base + 1));
}

// Reading 3DAh puts the attribute controller's flip-flop at the index; the
// index written with bit 5 keeps the screen on.
std::uint8_t attributeRegister(std::uint8_t index) {
    const std::uint16_t status = static_cast<std::uint16_t>(far::loadWord(BIOS_DATA, CRTC_BASE) + 6);
    port::in(status);
    port::out(ATTRIBUTE_PORT, static_cast<std::uint8_t>(index | 0x20));
    const std::uint8_t value = port::in(ATTRIBUTE_PORT + 1);
    port::in(status);
    port::out(ATTRIBUTE_PORT, 0x20);
    return value;
}

// What a person sees of the cursor: on a VGA the CRT controller says (off
// bit, or a start line below the end line); a 6845 hides it for 01b in
// bits 5-6 of the start line.
bool cursorVisible(std::uint8_t start) {
    if (!t.vga) return (start & 0x60) != 0x20;
    const std::uint8_t crtStart = crtcRegister(0x0A);
    const std::uint8_t crtEnd = crtcRegister(0x0B);
    return (crtStart & 0x20) == 0 && (crtStart & 0x1F) <= (crtEnd & 0x1F);
}

// The border in the 4 bits of INT 10h 0Bh: a VGA keeps it as rgbRGB with
// the intensity in bit 4.
std::uint8_t border() {
    if (!t.vga) return biosByte(PALETTE_REGISTER) & 0x0F;
    const std::uint8_t overscan = attributeRegister(OVERSCAN);
    return static_cast<std::uint8_t>((overscan & 0x07) | ((overscan & 0x10) >> 1));
}

// Without a VGA the mode register cannot be read back, and the BIOS's copy
// of it says: true on an EGA or a Hercules card, which leave the viewer's
// write to 3D8h unheard; on a CGA that write passes the copy by.
bool blink() {
    if (t.vga) return (attributeRegister(ATTRIBUTE_MODE) & 0x08) != 0;
    return (biosByte(MODE_REGISTER) & 0x20) != 0;
}

// Every write of the trace goes through the player's own handle table.
struct OwnPsp {
    std::uint16_t caller;
    OwnPsp() : caller(dos::currentPsp()) { dos::setCurrentPsp(dos::ownSegment()); }
    ~OwnPsp() { dos::setCurrentPsp(caller); }
};

void put(const void* bytes, std::uint16_t count) { dos::write(t.handle, bytes, count); }

void putHeader(std::uint8_t tag, std::uint16_t count) {
    const std::uint8_t header[3] = {tag, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    put(header, sizeof header);
}

void state(std::uint8_t tag, std::uint16_t videoBytes) {
    const std::uint16_t segment = videoSegment();
    const std::uint8_t start = biosByte(CURSOR_SHAPE + 1);
    const std::uint8_t record[1 + playerwire::STATE_BYTES] = {
        tag,
        static_cast<std::uint8_t>(segment),
        static_cast<std::uint8_t>(segment >> 8),
        biosByte(CURSOR_POSITION + 1),
        biosByte(CURSOR_POSITION),
        start,
        biosByte(CURSOR_SHAPE),
        cursorVisible(start) ? std::uint8_t{1} : std::uint8_t{0},
        border(),
        blink() ? std::uint8_t{1} : std::uint8_t{0},
    };
    OwnPsp own;
    put(record, sizeof record);
    dos::writeFar(t.handle, segment, 0, videoBytes);
}

void bytesRecord(std::uint8_t tag, std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    if (count == 0) return;
    OwnPsp own;
    putHeader(tag, count);
    dos::writeFar(t.handle, segment, offset, count);
}

}  // namespace

void begin(std::uint16_t handle, bool vga) { t = Trace{handle, vga, playerwire::ENDED, 0, false}; }

void standardOutput(const std::uint8_t* bytes, std::uint16_t count) {
    bytesRecord(playerwire::TAG_STDOUT, dos::ownSegment(), dos::offsetOf(bytes), count);
}

void standardOutputFar(std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    bytesRecord(playerwire::TAG_STDOUT, segment, offset, count);
}

void printer(std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    bytesRecord(playerwire::TAG_PRINTER, segment, offset, count);
}

void waitState() { state(playerwire::TAG_WAIT, playerwire::WAIT_VIDEO_BYTES); }

void stopProgram(std::uint8_t ending, std::uint8_t code) {
    t.ending = ending;
    t.code = code;
    t.stopped = true;
    dos::terminate(0);
}

bool stopped() { return t.stopped; }

void finish(std::uint8_t ending, std::uint8_t code) {
    if (!t.stopped) {
        t.ending = ending;
        t.code = code;
    }
    state(playerwire::TAG_FINAL, playerwire::FINAL_VIDEO_BYTES);
    const std::uint8_t end[3] = {playerwire::TAG_END, t.ending, t.code};
    put(end, sizeof end);
    dos::close(t.handle);
}

}  // namespace trace
