#pragma once
// The player's reach into the machine: the DOS that was there before the
// player's own INT 21h entry, far memory, I/O ports and the BIOS data area.
#include <cstdint>

#include "platform/dos/x86_access.hpp"

struct DosRegs {
    std::uint16_t ax, bx, cx, dx, si, di, ds, es;
    std::uint16_t flags;  // as DOS returned them; bit 0 carry

    bool carry() const { return (flags & 1) != 0; }
};

// The registers of a caller of INT 21h or INT 33h, as the entry saved them.
struct HookFrame {
    std::uint16_t gs, fs, es, ds;
    std::uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;

    std::uint8_t ah() const { return static_cast<std::uint8_t>(eax >> 8); }
    std::uint16_t ax() const { return static_cast<std::uint16_t>(eax); }
    std::uint16_t bx() const { return static_cast<std::uint16_t>(ebx); }
    std::uint16_t cx() const { return static_cast<std::uint16_t>(ecx); }
    std::uint16_t dx() const { return static_cast<std::uint16_t>(edx); }
    void setAx(std::uint16_t v) { eax = (eax & 0xFFFF0000u) | v; }
    void setAl(std::uint8_t v) { eax = (eax & 0xFFFFFF00u) | v; }
    void setBx(std::uint16_t v) { ebx = (ebx & 0xFFFF0000u) | v; }
    void setCx(std::uint16_t v) { ecx = (ecx & 0xFFFF0000u) | v; }
    void setDx(std::uint16_t v) { edx = (edx & 0xFFFF0000u) | v; }
};

extern "C" {
void callOldDos(DosRegs* r);
bool execProgram(const char* path, void* parameterBlock);
extern std::uint32_t oldDosVector;  // segment:offset
extern std::uint8_t hooksLive;      // the program runs: the INT 21h handler sees its calls
extern std::uint8_t inHook;
extern std::uint8_t hookCarry;      // carry for the caller of an answered INT 21h
void dosEntry();
void mouseEntry();
}

namespace dos {

std::uint16_t offsetOf(const void* p);
std::uint16_t ownSegment();

// The common calls; false when DOS sets carry.
bool openRead(const char* path, std::uint16_t& handle);
bool create(const char* path, std::uint16_t& handle);
std::uint16_t read(std::uint16_t handle, void* to, std::uint16_t count);
bool write(std::uint16_t handle, const void* from, std::uint16_t count);
// A write from another segment, e.g. the program's own buffer.
bool writeFar(std::uint16_t handle, std::uint16_t segment, std::uint16_t offset, std::uint16_t count);
void close(std::uint16_t handle);
std::uint16_t currentPsp();
void setCurrentPsp(std::uint16_t segment);
std::uint32_t vector(std::uint8_t number);
void setVector(std::uint8_t number, std::uint32_t segmentOffset);
[[noreturn]] void terminate(std::uint8_t code);

}  // namespace dos

namespace far {

std::uint16_t loadWord(std::uint16_t segment, std::uint16_t offset);

}  // namespace far

// INT 10h, AX-DX in and out.
struct BiosRegs {
    std::uint16_t ax, bx, cx, dx;
};
void videoBios(BiosRegs& r);
