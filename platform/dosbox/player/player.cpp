// PLAYER.COM SCRIPT: the DOS viewer on a DOS machine, played from a key
// script as `selfdoc run` plays it on the emulated PC. The player reads the
// script, leaves the screen as DOS leaves it, takes over the keyboard calls
// of INT 21h and the mouse driver, starts the program with EXEC and the
// command tail, and writes the trace the script file names.
#include "platform/dosbox/player/dos_calls.hpp"
#include "platform/dosbox/player/hooks.hpp"
#include "platform/dosbox/player/key_script.hpp"
#include "platform/dosbox/player/trace.hpp"
#include "platform/dosbox/player/wire_format.hpp"

namespace {

using namespace playerwire;

constexpr std::uint16_t OWN_PARAGRAPHS = 0x1000;  // the player keeps one 64 KB segment

std::uint8_t script[SCRIPT_LIMIT];
std::uint8_t commandTail[TAIL_BYTES + 2];

struct ExecBlock {
    std::uint16_t environment;  // 0: a copy of the player's
    std::uint16_t tailOffset, tailSegment;
    std::uint16_t fcb1Offset, fcb1Segment;
    std::uint16_t fcb2Offset, fcb2Segment;
};

std::uint32_t farPointer(void (*entry)()) {
    return (static_cast<std::uint32_t>(dos::ownSegment()) << 16) |
           static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(entry));
}

void say(const char* text) {
    std::uint16_t n = 0;
    while (text[n] != '\0') ++n;
    dos::write(2, text, n);
}

// The first word of the player's own command tail.
void argument(char* out, unsigned size) {
    const std::uint16_t psp = dos::ownSegment();
    const std::uint8_t length = far::load(psp, 0x80);
    unsigned at = 0;
    while (at < length && far::load(psp, static_cast<std::uint16_t>(0x81 + at)) == ' ') ++at;
    unsigned n = 0;
    for (; at < length && n + 1 < size; ++at, ++n) {
        const char c = static_cast<char>(far::load(psp, static_cast<std::uint16_t>(0x81 + at)));
        if (c == ' ' || c == '\r') break;
        out[n] = c;
    }
    out[n] = '\0';
}

bool readScript(const char* path, std::uint16_t& size) {
    std::uint16_t handle;
    if (!dos::openRead(path, handle)) return false;
    size = dos::read(handle, script, sizeof script);
    dos::close(handle);
    if (size < SCRIPT_HEADER_BYTES) return false;
    for (unsigned i = 0; i < sizeof SCRIPT_MAGIC; ++i) {
        if (script[i] != static_cast<std::uint8_t>(SCRIPT_MAGIC[i])) return false;
    }
    return true;
}

// The screen as DOS leaves it for a program: the text mode set again,
// all of video memory blank in 07h, the cursor at 0,0 in lines 6-7, a black
// border, blinking on.
void prepareScreen(bool vga) {
    BiosRegs r{0x0F00, 0, 0, 0};  // 0Fh get video mode
    videoBios(r);
    const bool mono = (r.ax & 0xFF) == 7;
    r = BiosRegs{static_cast<std::uint16_t>(mono ? 0x0007 : 0x0003), 0, 0, 0};  // 00h set mode
    videoBios(r);
    const std::uint16_t segment = mono ? 0xB000 : 0xB800;
    for (std::uint32_t offset = 0; offset < 0x8000; offset += 2) {
        far::store(segment, static_cast<std::uint16_t>(offset), 0x20);
        far::store(segment, static_cast<std::uint16_t>(offset + 1), 0x07);
    }
    r = BiosRegs{0x0200, 0, 0, 0};  // 02h cursor to row 0, column 0
    videoBios(r);
    r = BiosRegs{0x0100, 0, 0x0607, 0};  // 01h cursor shape 6-7
    videoBios(r);
    r = BiosRegs{0x0B00, 0, 0, 0};  // 0Bh border black
    videoBios(r);
    if (vga) {
        r = BiosRegs{0x1003, 1, 0, 0};  // 10h/03h blinking on
        videoBios(r);
    }
}

bool isVga() {
    BiosRegs r{0x1A00, 0, 0, 0};  // 1Ah get display combination
    videoBios(r);
    return (r.ax & 0xFF) == 0x1A;
}

}  // namespace

extern "C" std::uint8_t playerMain() {
    // The DOS this player builds on, taken from the vector table itself.
    oldDosVector = (static_cast<std::uint32_t>(far::loadWord(0, 0x21 * 4 + 2)) << 16) | far::loadWord(0, 0x21 * 4);

    char path[80];
    argument(path, sizeof path);
    std::uint16_t size = 0;
    if (!readScript(path, size)) {
        say("PLAYER: cannot read the script\r\n");
        return 2;
    }
    const std::uint8_t flags = script[8];
    const std::uint8_t tailLength = script[9] > TAIL_BYTES ? TAIL_BYTES : script[9];
    const char* program = reinterpret_cast<const char*>(script + 10 + TAIL_BYTES);
    const char* tracePath = program + PATH_BYTES;
    const std::uint8_t* arrivals = script + SCRIPT_HEADER_BYTES;
    const std::uint16_t arrivalCount = static_cast<std::uint16_t>(arrivals[-2] | (arrivals[-1] << 8));

    DosRegs shrink{0x4A00, OWN_PARAGRAPHS, 0, 0, 0, 0, dos::ownSegment(), dos::ownSegment(), 0};
    callOldDos(&shrink);  // 4Ah: room for the program
    std::uint16_t traceHandle;
    if (!dos::create(tracePath, traceHandle)) {
        say("PLAYER: cannot create the trace\r\n");
        return 2;
    }
    const bool vga = isVga();
    trace::begin(traceHandle, vga);
    keyscript::load(arrivals, arrivalCount, static_cast<std::uint16_t>(size - SCRIPT_HEADER_BYTES),
                    (flags & FLAG_MOUSE) != 0);
    hooks::setPrinterFails((flags & FLAG_PRINTER_FAILS) != 0);

    commandTail[0] = tailLength;
    for (unsigned i = 0; i < tailLength; ++i) commandTail[1 + i] = script[10 + i];
    commandTail[1 + tailLength] = 0x0D;
    const std::uint16_t own = dos::ownSegment();
    ExecBlock block{0, dos::offsetOf(commandTail), own, 0x5C, own, 0x6C, own};

    prepareScreen(vga);
    const std::uint32_t oldMouse = dos::vector(0x33);
    dos::setVector(0x21, farPointer(dosEntry));
    dos::setVector(0x33, farPointer(mouseEntry));
    hooksLive = 1;
    const bool started = execProgram(program, &block);
    hooksLive = 0;
    inHook = 0;
    dos::setVector(0x33, oldMouse);
    dos::setVector(0x21, oldDosVector);

    std::uint8_t ending = ENDED;
    std::uint8_t code = 0;
    if (!started) {
        ending = EXEC_FAILED;
    } else if (!trace::stopped()) {
        DosRegs r{0x4D00, 0, 0, 0, 0, 0, own, own, 0};  // 4Dh return code of the program
        callOldDos(&r);
        code = static_cast<std::uint8_t>(r.ax);
        if ((r.ax >> 8) == 1) ending = BROKE;  // ended by Ctrl-C
    }
    trace::finish(ending, code);
    return 0;
}
