// The player's INT 21h and INT 33h while the program runs: the keyboard and
// the mouse from the script, standard output and printer bytes into the
// trace, standard output onto the screen as MS-DOS puts it there
// (console.hpp). Everything else goes to the DOS underneath.
#include "platform/dosbox/player/hooks.hpp"

#include "platform/dosbox/player/console.hpp"
#include "platform/dosbox/player/key_script.hpp"
#include "platform/dosbox/player/trace.hpp"

namespace {

constexpr std::uint8_t PASS_ON = 0;
constexpr std::uint8_t ANSWERED = 1;
constexpr std::uint16_t STDOUT_HANDLE = 1;
constexpr std::uint16_t PRINTER_HANDLE = 4;
constexpr std::uint16_t WRITE_FAULT = 0x1D;

bool printerFails;

std::uint8_t writeHandle(HookFrame& f) {
    if (f.bx() == STDOUT_HANDLE) {
        trace::standardOutputFar(f.ds, f.dx(), f.cx());
        console::write(f.ds, f.dx(), f.cx());
        f.setAx(f.cx());
        return ANSWERED;
    }
    if (f.bx() != PRINTER_HANDLE) return PASS_ON;
    if (printerFails) {
        hookCarry = 1;
        f.setAx(WRITE_FAULT);
        return ANSWERED;
    }
    trace::printer(f.ds, f.dx(), f.cx());
    f.setAx(f.cx());
    return ANSWERED;
}

}  // namespace

namespace hooks {

void setPrinterFails(bool fails) { printerFails = fails; }

}  // namespace hooks

extern "C" std::uint8_t onDosCall(HookFrame* frame) {
    HookFrame& f = *frame;
    hookCarry = 0;
    switch (f.ah()) {
    case 0x02: {  // display output
        keyscript::breakCheck();
        const std::uint8_t ch = static_cast<std::uint8_t>(f.dx());
        trace::standardOutput(&ch, 1);
        console::writeByte(ch);
        f.setAl(ch);
        return ANSWERED;
    }
    case 0x07:  // direct console input without echo
        f.setAl(keyscript::directInput());
        return ANSWERED;
    case 0x08:  // console input without echo, break check
        f.setAl(keyscript::inputWithBreakCheck());
        return ANSWERED;
    case 0x0B:  // check input status
        f.setAl(keyscript::inputStatus());
        return ANSWERED;
    case 0x40:  // write to file or device
        return writeHandle(f);
    default:
        return PASS_ON;
    }
}

extern "C" std::uint8_t onMouseCall(HookFrame* frame) {
    keyscript::mouseCall(*frame);
    return ANSWERED;
}
