/*
 * The host side adds presses and motion to counters in the machine, and the program side takes
 * them out and zeroes them. Counts left unread also let an input status poll return empty once
 * before it waits for the host.
 */
#include "platform/pc/mouse_driver.hpp"

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {

void MouseDriver::press(int button) {
    // A press of a button already down is dropped, so a repeated report counts once until release.
    if (button < 0 || button > 1 || down[button]) return;
    down[button] = true;
    ++pressCount[button];
}

void MouseDriver::release(int button) {
    if (button < 0 || button > 1) return;
    down[button] = false;
}

void MouseDriver::move(int verticalMickeys, int horizontalMickeys) {
    // The driver's counters are 16 bits and wrap.
    vertical = static_cast<std::uint16_t>(vertical + verticalMickeys);
    horizontal = static_cast<std::uint16_t>(horizontal + horizontalMickeys);
}

}  // namespace pc

namespace mouse {

std::uint16_t reset() {  // 33h/0000h reset driver and read status
    pc::Machine& m = pc::current();
    if (!m.mouse.present) return 0x0000;  // nothing answers: AX comes back as it went in
    pc::MouseDriver& driver = m.mouse;
    // The down flags stay: a button held across the reset still reads as held.
    driver.pressCount[0] = driver.pressCount[1] = 0;
    driver.vertical = driver.horizontal = 0;
    return 0xFFFF;
}

PressInfo pressInfo(std::uint16_t button) {  // 33h/0005h get button press information
    pc::Machine& m = pc::current();
    if (!m.mouse.present) return PressInfo{0, 0};
    pc::MouseDriver& driver = m.mouse;
    m.idlePolls = 0;
    const std::uint16_t buttons = static_cast<std::uint16_t>((driver.down[0] ? 1 : 0) |
                                                             (driver.down[1] ? 2 : 0));
    // Any other button number gets the held buttons but uses up no count.
    if (button > 1) return PressInfo{buttons, 0};
    const std::uint16_t count = driver.pressCount[button];
    driver.pressCount[button] = 0;
    return PressInfo{buttons, count};
}

Motion readMotion() {  // 33h/000Bh read motion counters
    pc::Machine& m = pc::current();
    if (!m.mouse.present) return Motion{0, 0};
    pc::MouseDriver& driver = m.mouse;
    m.idlePolls = 0;
    // The cast restores the sign: a move of -3 is held as 0xFFFD and read as -3.
    const Motion motion{static_cast<std::int16_t>(driver.horizontal),
                        static_cast<std::int16_t>(driver.vertical)};
    driver.vertical = driver.horizontal = 0;
    return motion;
}

}  // namespace mouse
