#include "platform/dosbox/player/dos_calls.hpp"

namespace {

DosRegs call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    DosRegs r{ax, bx, cx, dx, 0, 0, dos::ownSegment(), dos::ownSegment(), 0};
    callOldDos(&r);
    return r;
}

}  // namespace

namespace dos {

std::uint16_t offsetOf(const void* p) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

std::uint16_t ownSegment() {
    std::uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return cs;
}

bool openRead(const char* path, std::uint16_t& handle) {
    const DosRegs r = call(0x3D00, 0, 0, offsetOf(path));  // 3Dh open, read access
    handle = r.ax;
    return !r.carry();
}

bool create(const char* path, std::uint16_t& handle) {
    const DosRegs r = call(0x3C00, 0, 0, offsetOf(path));  // 3Ch create file
    handle = r.ax;
    return !r.carry();
}

std::uint16_t read(std::uint16_t handle, void* to, std::uint16_t count) {
    const DosRegs r = call(0x3F00, handle, count, offsetOf(to));  // 3Fh read
    return r.carry() ? 0 : r.ax;
}

bool write(std::uint16_t handle, const void* from, std::uint16_t count) {
    return writeFar(handle, ownSegment(), offsetOf(from), count);
}

bool writeFar(std::uint16_t handle, std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    DosRegs r{0x4000, handle, count, offset, 0, 0, segment, ownSegment(), 0};  // 40h write
    callOldDos(&r);
    return !r.carry() && r.ax == count;
}

void close(std::uint16_t handle) { call(0x3E00, handle); }  // 3Eh close

std::uint16_t currentPsp() { return call(0x5100).bx; }  // 51h get current PSP

void setCurrentPsp(std::uint16_t segment) { call(0x5000, segment); }  // 50h set current PSP

std::uint32_t vector(std::uint8_t number) {
    const DosRegs r = call(static_cast<std::uint16_t>(0x3500 | number));  // 35h get vector
    return (static_cast<std::uint32_t>(r.es) << 16) | r.bx;
}

void setVector(std::uint8_t number, std::uint32_t segmentOffset) {
    DosRegs r{static_cast<std::uint16_t>(0x2500 | number), 0, 0,
              static_cast<std::uint16_t>(segmentOffset), 0, 0,
              static_cast<std::uint16_t>(segmentOffset >> 16), ownSegment(), 0};  // 25h set vector
    callOldDos(&r);
}

void terminate(std::uint8_t code) {
    call(static_cast<std::uint16_t>(0x4C00 | code));  // 4Ch terminate
    __builtin_unreachable();
}

}  // namespace dos

namespace far {

std::uint16_t loadWord(std::uint16_t segment, std::uint16_t offset) {
    return static_cast<std::uint16_t>(load(segment, offset) |
                                      (load(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

}  // namespace far

void videoBios(BiosRegs& r) {
    // Some BIOSes do not keep BP, SI, DI or the segment registers.
    asm volatile(
        "pushl %%ebp\n\tpushl %%esi\n\tpushl %%edi\n\tpushw %%ds\n\tpushw %%es\n\t"
        "int $0x10\n\t"
        "popw %%es\n\tpopw %%ds\n\tpopl %%edi\n\tpopl %%esi\n\tpopl %%ebp"
        : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
        :
        : "memory", "cc");
}
