#include "platform/dosbox/player/key_script.hpp"

#include "platform/dosbox/player/console.hpp"
#include "platform/dosbox/player/trace.hpp"
#include "platform/dosbox/player/wire_format.hpp"

namespace keyscript {
namespace {

constexpr std::uint8_t BREAK_KEY = 0x03;  // Ctrl-C
constexpr unsigned KEYBOARD_SIZE = playerwire::KEYBOARD_BYTES;

// Bytes in arrival order, an extended key as 00h and its scan code. Only a
// typed byte can be a break: DOS hands the scan code out from its own store.
struct Keyboard {
    std::uint8_t byte[KEYBOARD_SIZE];
    bool scanCode[KEYBOARD_SIZE];
    unsigned head, count;
};

struct Mouse {
    bool present;
    std::uint16_t pressCount[2];
    bool down[2];
    std::uint16_t vertical, horizontal;

    bool countsRead() const {
        return pressCount[0] == 0 && pressCount[1] == 0 && vertical == 0 && horizontal == 0;
    }
};

struct Script {
    const std::uint8_t* next;
    const std::uint8_t* end;
    std::uint16_t arrivalsLeft;
};

Keyboard keyboard;
Mouse mouse;
Script script;
// Input status calls that found nothing since the mouse was last read: a
// program that polls without reading the mouse still gets its input.
std::uint16_t idlePolls;

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool empty() { return keyboard.count == 0; }

void push(std::uint8_t byte, bool scanCode) {
    if (keyboard.count == KEYBOARD_SIZE) return;  // never: the script's arrivals fit
    const unsigned at = (keyboard.head + keyboard.count) % KEYBOARD_SIZE;
    keyboard.byte[at] = byte;
    keyboard.scanCode[at] = scanCode;
    ++keyboard.count;
}

std::uint8_t pop() {
    const std::uint8_t byte = keyboard.byte[keyboard.head];
    keyboard.head = (keyboard.head + 1) % KEYBOARD_SIZE;
    --keyboard.count;
    return byte;
}

void press(int button) {
    if (mouse.down[button]) return;
    mouse.down[button] = true;
    ++mouse.pressCount[button];
}

void act(std::uint8_t kind, std::int16_t value) {
    using namespace playerwire;
    switch (kind) {
    case KEY: push(static_cast<std::uint8_t>(value), false); break;
    case EXTENDED_KEY:
        push(0x00, false);
        push(static_cast<std::uint8_t>(value), true);
        break;
    case CLICK:
        press(0);
        mouse.down[0] = false;
        break;
    case HOLD: press(0); break;
    case RELEASE: mouse.down[0] = false; break;
    case RIGHT_CLICK:
        press(1);
        mouse.down[1] = false;
        break;
    case MOVE: mouse.vertical = static_cast<std::uint16_t>(mouse.vertical + value); break;
    case HORIZONTAL_MOVE: mouse.horizontal = static_cast<std::uint16_t>(mouse.horizontal + value); break;
    default: break;
    }
}

// The program found no input: the screen as it stands goes into the trace,
// then the next arrival comes, or the run stops here.
void awaitInput() {
    idlePolls = 0;
    trace::waitState();
    if (script.arrivalsLeft == 0 || script.next + 2 > script.end) trace::stopProgram(playerwire::STOPPED, 0);
    --script.arrivalsLeft;
    std::uint16_t actions = word(script.next);
    script.next += 2;
    for (; actions > 0 && script.next + playerwire::ACTION_BYTES <= script.end; --actions) {
        act(script.next[0], static_cast<std::int16_t>(word(script.next + 1)));
        script.next += playerwire::ACTION_BYTES;
    }
}

}  // namespace

void load(const std::uint8_t* arrivals, std::uint16_t count, std::uint16_t bytes, bool mousePresent) {
    script = Script{arrivals, arrivals + bytes, count};
    mouse.present = mousePresent;
}

// A Ctrl-C at the head of the buffer is echoed as "^C" and a new line and
// ends the program, as DOS's default break handler does.
void breakCheck() {
    if (empty() || keyboard.byte[keyboard.head] != BREAK_KEY || keyboard.scanCode[keyboard.head]) return;
    pop();
    static const std::uint8_t ECHO[] = {'^', 'C', 0x0D, 0x0A};
    trace::standardOutput(ECHO, sizeof ECHO);
    for (const std::uint8_t ch : ECHO) console::writeByte(ch);
    trace::stopProgram(playerwire::BROKE, 0);
}

std::uint8_t directInput() {
    while (empty()) awaitInput();
    return pop();
}

std::uint8_t inputWithBreakCheck() {
    for (;;) {
        breakCheck();
        if (!empty()) return pop();
        awaitInput();
    }
}

std::uint8_t inputStatus() {
    breakCheck();
    if (empty()) {
        // Input arrives once the program has read everything the mouse
        // driver holds; a program that polls twice without reading it waits too.
        const bool idle = !mouse.present || mouse.countsRead() || idlePolls > 0;
        if (!idle) {
            ++idlePolls;
            return 0x00;
        }
        awaitInput();
        breakCheck();
    }
    return empty() ? 0x00 : 0xFF;
}

void mouseCall(HookFrame& f) {
    if (!mouse.present) return;  // nothing answers: AX comes back as it went in
    const std::uint16_t buttons = static_cast<std::uint16_t>((mouse.down[0] ? 1 : 0) | (mouse.down[1] ? 2 : 0));
    switch (f.ax()) {
    case 0x0000:  // reset driver and read status
        mouse.pressCount[0] = mouse.pressCount[1] = 0;
        mouse.vertical = mouse.horizontal = 0;
        f.setAx(0xFFFF);
        f.setBx(2);  // two buttons
        return;
    case 0x0005: {  // get button press information
        idlePolls = 0;
        const std::uint16_t button = f.bx();
        f.setAx(buttons);
        if (button > 1) {
            f.setBx(0);
            return;
        }
        f.setBx(mouse.pressCount[button]);
        mouse.pressCount[button] = 0;
        f.setCx(0);  // where the pointer was: never looked at
        f.setDx(0);
        return;
    }
    case 0x000B:  // read motion counters
        idlePolls = 0;
        f.setCx(mouse.horizontal);
        f.setDx(mouse.vertical);
        mouse.vertical = mouse.horizontal = 0;
        return;
    default:
        return;
    }
}

}  // namespace keyscript
