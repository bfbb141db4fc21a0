#include "platform/pc/console.hpp"
#include "platform/pc/keyboard.hpp"
#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {

void awaitInput(Machine& m, Host& host) {
    m.idlePolls = 0;
    if (!host.waitForInput(m)) endRun(false, -1);
}

void breakCheck(Machine& m, Host& host) {
    if (m.keyboard.breakWaiting()) {
        m.keyboard.pop();
        static constexpr std::uint8_t ECHO[] = {'^', 'C', 0x0D, 0x0A};
        consoleWrite(m, host, ECHO, sizeof ECHO);
        endRun(true, BREAK_EXIT_CODE);
    }
}

}  // namespace pc

namespace dos {

std::uint8_t directInput() {  // 21h/07h direct console input without echo
    pc::Machine& m = pc::current();
    while (m.keyboard.empty()) pc::awaitInput(m, pc::currentHost());
    return m.keyboard.pop();
}

std::uint8_t inputWithBreakCheck() {  // 21h/08h console input without echo
    pc::Machine& m = pc::current();
    for (;;) {
        pc::breakCheck(m, pc::currentHost());
        if (!m.keyboard.empty()) return m.keyboard.pop();
        pc::awaitInput(m, pc::currentHost());
    }
}

std::uint8_t inputStatus() {  // 21h/0Bh check standard input status
    pc::Machine& m = pc::current();
    pc::breakCheck(m, pc::currentHost());
    if (m.keyboard.empty()) {
        // Input arrives once the program has read everything the mouse driver
        // holds; a program that polls twice without reading the mouse waits too.
        const bool idle = !m.mouse.present || m.mouse.countsRead() || m.idlePolls > 0;
        if (!idle) {
            ++m.idlePolls;
            return 0x00;
        }
        pc::awaitInput(m, pc::currentHost());
        pc::breakCheck(m, pc::currentHost());
    }
    return m.keyboard.empty() ? 0x00 : 0xFF;
}

}  // namespace dos
