#include "platform/pc/cga_ports.hpp"

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace ports {

std::uint8_t in(std::uint16_t port) {
    pc::Machine& m = pc::current();
    switch (port) {
    case CGA_STATUS: {  // 3DAh status: bit 3 vertical retrace, bit 0 no display
        ++m.ports.statusReads;
        // A monochrome adapter has its status port at 3BAh: at 3DAh nothing
        // drives the bus, and a wait for the retrace ends at once.
        if (m.monochrome()) return 0xFF;
        pc::Host& host = pc::currentHost();
        const std::uint64_t now = host.nowMicros();
        if (now % pc::FRAME_MICROS >= pc::RETRACE_MICROS) {
            // A program can only loop on this read until the retrace comes:
            // sleep to the next one instead of letting it spin.
            ++m.ports.retraceSleeps;
            host.sleepUntilMicros(now - now % pc::FRAME_MICROS + pc::FRAME_MICROS);
        }
        return 0x09;
    }
    default:
        return 0xFF;  // nothing drives the bus (3D8h is write-only)
    }
}

void out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case CGA_MODE:  // 3D8h mode control: bit 5 blinking
        if (pc::current().ports.modePort) pc::current().ports.mode = value;
        return;
    default:
        return;
    }
}

}  // namespace ports
