// The services of core/services.hpp in the page: each one a call of the
// JavaScript machine, apart from the program segment prefix and the document
// image, which live in the viewer's own memory.
#include "core/plain_file_name.hpp"
#include "core/services.hpp"
#include "platform/web/machine_imports.hpp"

namespace {

// Shifts the wanted byte down to the lowest place and lets the cast drop whatever lies above it,
// so shifts of 24, 16, 8 and 0 take a 32-bit result apart.
std::uint8_t high(std::uint32_t v, int shift) { return static_cast<std::uint8_t>(v >> shift); }

}  // namespace

namespace dos {

void displayOutput(std::uint8_t ch) { machineDisplayOutput(ch); }
std::uint8_t directInput() { return static_cast<std::uint8_t>(machineDirectInput()); }
std::uint8_t inputWithBreakCheck() { return static_cast<std::uint8_t>(machineInputWithBreakCheck()); }
std::uint8_t inputStatus() { return static_cast<std::uint8_t>(machineInputStatus()); }

// The name must end in NUL, since its length is counted here. On success only handle is set, on
// failure only error, so a caller reads the one that the result points to.
bool createNewFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {
    // The page's files keep to the rule of every machine, whatever the
    // script of the page would take.
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    // Checked before the call, so a refused name never reaches the machine and the caller sees an
    // ordinary DOS failure.
    if (!isPlainFileName(name, length)) {
        error = ACCESS_DENIED;
        return false;
    }
    const std::int32_t result = machineCreateNewFile(name);
    // One signed number carries both outcomes: 5 is handle 5, while -5 returns false with error 5.
    // Zero counts as a handle.
    if (result < 0) {
        error = static_cast<std::uint16_t>(-result);
        return false;
    }
    handle = static_cast<std::uint16_t>(result);
    return true;
}

void closeFile(std::uint16_t handle) { machineCloseFile(handle); }

bool writeHandle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count,
                 std::uint16_t& written) {
    const std::int32_t result = machineWriteHandle(handle, bytes, count);
    // On failure written keeps its old value. A count smaller than the one asked for still returns
    // true, so the caller has to compare the two to notice a short write.
    if (result < 0) return false;
    written = static_cast<std::uint16_t>(result);
    return true;
}

void terminate(std::uint8_t code) {
    machineTerminate(code);
    // The machine has suspended the viewer for good; nothing below runs.
    __builtin_trap();
}

}  // namespace dos

namespace bios {

void setCursorShape(std::uint8_t start, std::uint8_t end) { machineSetCursorShape(start, end); }
void setCursorPosition(std::uint8_t row, std::uint8_t col) { machineSetCursorPosition(row, col); }

CursorState getCursor() {
    const std::uint32_t packed = machineGetCursor();
    return CursorState{high(packed, 24), high(packed, 16), high(packed, 8), high(packed, 0)};
}

void scrollUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
              std::uint8_t bottom, std::uint8_t right) {
    machineScrollUp(lines, attr, top, left, bottom, right);
}

void writeCharAttr(std::uint8_t ch, std::uint8_t attr, std::uint16_t count) { machineWriteAtCursor(ch, attr, count); }
// An attribute byte widens to 0 through 255, so -1 cannot be confused with one, not even with FFh.
void writeChar(std::uint8_t ch, std::uint16_t count) { machineWriteAtCursor(ch, -1, count); }
void setBorder(std::uint8_t colour) { machineSetBorder(colour); }
std::uint16_t egaInformation(std::uint16_t bx) { return static_cast<std::uint16_t>(machineEgaInformation(bx)); }
std::uint16_t equipmentList() { return static_cast<std::uint16_t>(machineEquipmentList()); }

}  // namespace bios

namespace mouse {

std::uint16_t reset() { return static_cast<std::uint16_t>(machineMouseReset()); }

PressInfo pressInfo(std::uint16_t button) {
    const std::uint32_t packed = machineMousePressInfo(button);
    // The second cast keeps the low half alone: 0x00010003 is button state 1 and three presses.
    return PressInfo{static_cast<std::uint16_t>(packed >> 16), static_cast<std::uint16_t>(packed)};
}

Motion readMotion() {
    const std::uint32_t packed = machineMouseMotion();
    // Each half is read as a signed 16-bit count, so motion in the negative direction survives the
    // packing: 0xFFFE0003 is -2 horizontally and 3 vertically.
    return Motion{static_cast<std::int16_t>(packed >> 16), static_cast<std::int16_t>(packed)};
}

}  // namespace mouse

namespace ports {

std::uint8_t in(std::uint16_t port) { return static_cast<std::uint8_t>(machinePortIn(port)); }
void out(std::uint16_t port, std::uint8_t value) { machinePortOut(port, value); }

}  // namespace ports

namespace vram {

void storeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    machineStoreByte(segment, offset, value);
}

void storeCell(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch, std::uint8_t attr) {
    machineStoreCell(segment, offset, ch, attr);
}

void fillCells(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t ch,
               std::uint8_t attr) {
    // The offset advances in 16 bits and wraps from FFFEh to 0 within the segment. Each cell is a
    // separate call of the machine, and a count of 0 makes none.
    for (; count > 0; --count, offset = static_cast<std::uint16_t>(offset + 2))
        machineStoreCell(segment, offset, ch, attr);
}

}  // namespace vram
