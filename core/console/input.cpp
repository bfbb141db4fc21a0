#include "core/console/input.hpp"

#include "core/pc_codes.hpp"
#include "core/services.hpp"

namespace core {

// Start values: resetViewer.
bool mousePresent;  // MOUSE_PRESENT_AT_START

namespace {

constexpr std::uint16_t DRIVER_INSTALLED = 0xFFFF;
constexpr std::uint16_t LEFT_BUTTON = 0;
constexpr std::uint16_t RIGHT_BUTTON = 1;
constexpr std::uint16_t LEFT_DOWN_NOW = 0x0001;
constexpr std::int16_t MOTION_THRESHOLD = 10;  // mickeys between two readings

// One reading of the driver; every reading resets what it read, so presses
// that pile up between two readings count once.
bool mouseEvent(KeyEvent& event) {
    mouse::PressInfo left = mouse::pressInfo(LEFT_BUTTON);
    if (static_cast<std::int16_t>(left.count) > 0) {
        // Still held: line up; already let go again: a click, page down.
        event = KeyEvent{true, (left.buttons & LEFT_DOWN_NOW) ? KEY_UP : KEY_PGDN};
        return true;
    }
    // Not asked in a pass that reports the left button, so such a press
    // comes out at the next call.
    if (mouse::pressInfo(RIGHT_BUTTON).count != 0) {
        event = KeyEvent{true, ESC};
        return true;
    }
    mouse::Motion motion = mouse::readMotion();
    if (motion.vertical > MOTION_THRESHOLD) {
        event = KeyEvent{true, KEY_DOWN};
        return true;
    }
    if (motion.vertical < -MOTION_THRESHOLD) {
        event = KeyEvent{true, KEY_UP};
        return true;
    }
    return false;
}

}  // namespace

void detectMouse() {
    if (mouse::reset() != DRIVER_INSTALLED) return;
    mousePresent = true;
    mouse::readMotion();  // counting starts from zero
}

// A waiting key always wins over the mouse.
KeyEvent getKey() {
    for (;;) {
        if (dos::inputStatus() == 0xFF) {
            std::uint8_t b = dos::directInput();
            if (b != 0x00) return KeyEvent{false, b};
            return KeyEvent{true, dos::directInput()};
        }
        if (!mousePresent) continue;
        KeyEvent event{false, 0};
        if (mouseEvent(event)) return event;
    }
}

}  // namespace core
