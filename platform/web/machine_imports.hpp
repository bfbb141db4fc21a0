#pragma once
// The calls the page's viewer makes of the JavaScript machine (machine.js),
// imported from the module "machine". A pointer is an address in the
// viewer's memory; a result of several fields comes packed into 32 bits.
// The calls that wait (input, the retrace, the end) suspend the viewer
// through asyncify and return when the page resumes it.
#include <cstdint>

#define MACHINE_CALL(name) __attribute__((import_module("machine"), import_name(#name)))

extern "C" {

MACHINE_CALL(displayOutput) void machineDisplayOutput(std::uint32_t ch);
MACHINE_CALL(directInput) std::uint32_t machineDirectInput();
MACHINE_CALL(inputWithBreakCheck) std::uint32_t machineInputWithBreakCheck();
MACHINE_CALL(inputStatus) std::uint32_t machineInputStatus();
// The handle, or the DOS error code negated when the file cannot be made.
MACHINE_CALL(createNewFile) std::int32_t machineCreateNewFile(const char* name);
MACHINE_CALL(closeFile) void machineCloseFile(std::uint32_t handle);
// The count written, or -1 where DOS would set carry.
MACHINE_CALL(writeHandle) std::int32_t machineWriteHandle(std::uint32_t handle, const std::uint8_t* bytes,
                                                          std::uint32_t count);
MACHINE_CALL(terminate) void machineTerminate(std::uint32_t code);

MACHINE_CALL(setCursorShape) void machineSetCursorShape(std::uint32_t start, std::uint32_t end);
MACHINE_CALL(setCursorPosition) void machineSetCursorPosition(std::uint32_t row, std::uint32_t col);
// Row, column, start and end line, from the high byte down.
MACHINE_CALL(getCursor) std::uint32_t machineGetCursor();
MACHINE_CALL(scrollUp) void machineScrollUp(std::uint32_t lines, std::uint32_t attr, std::uint32_t top,
                                            std::uint32_t left, std::uint32_t bottom, std::uint32_t right);
// attr -1: 0Ah, the cells keep their attributes.
MACHINE_CALL(writeAtCursor) void machineWriteAtCursor(std::uint32_t ch, std::int32_t attr, std::uint32_t count);
MACHINE_CALL(setBorder) void machineSetBorder(std::uint32_t colour);
MACHINE_CALL(egaInformation) std::uint32_t machineEgaInformation(std::uint32_t bx);
MACHINE_CALL(equipmentList) std::uint32_t machineEquipmentList();

MACHINE_CALL(mouseReset) std::uint32_t machineMouseReset();
// Button state in the high half, the press count in the low half.
MACHINE_CALL(mousePressInfo) std::uint32_t machineMousePressInfo(std::uint32_t button);
// Horizontal count in the high half, vertical in the low half.
MACHINE_CALL(mouseMotion) std::uint32_t machineMouseMotion();

MACHINE_CALL(portIn) std::uint32_t machinePortIn(std::uint32_t port);
MACHINE_CALL(portOut) void machinePortOut(std::uint32_t port, std::uint32_t value);

MACHINE_CALL(storeByte) void machineStoreByte(std::uint32_t segment, std::uint32_t offset, std::uint32_t value);
MACHINE_CALL(storeCell) void machineStoreCell(std::uint32_t segment, std::uint32_t offset, std::uint32_t ch,
                                              std::uint32_t attr);

}  // extern "C"
