// DOS, INT 21h, as the viewer calls it. Compiled for real mode: every pointer
// is an offset in the program's one segment, which DS and ES address.
#include "core/plain_file_name.hpp"
#include "core/services.hpp"

namespace {

constexpr std::uint8_t ESC = 0x1B;

// Standard input redirected from a file: DOS keeps reporting a character
// waiting even at its end, and reads there return nothing. The viewer then
// reads the file through its handle and takes its end as Esc, as often as it
// asks, so that every run on a key file ends.
enum class StdinKind : std::uint8_t { unknown, device, file };
StdinKind stdinKind;
bool stdinEnded;

StdinKind queryStdinKind() {
    std::uint16_t info;
    bool carry;
    asm volatile("int $0x21"  // 4400h IOCTL: get device information
                 : "=d"(info), "=@ccc"(carry)
                 : "a"(std::uint16_t{0x4400}), "b"(std::uint16_t{0})
                 : "memory");
    if (carry) return StdinKind::device;
    return (info & 0x80) != 0 ? StdinKind::device : StdinKind::file;
}

bool stdinIsFile() {
    if (stdinKind == StdinKind::unknown) stdinKind = queryStdinKind();
    return stdinKind == StdinKind::file;
}

std::uint8_t readStdinFile() {
    if (stdinEnded) return ESC;
    std::uint8_t byte = 0;
    std::uint16_t count;
    bool carry;
    asm volatile("int $0x21"  // 3Fh read from file or device
                 : "=a"(count), "=@ccc"(carry)
                 : "a"(std::uint16_t{0x3F00}), "b"(std::uint16_t{0}), "c"(std::uint16_t{1}),
                   "d"(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(&byte)))
                 : "memory");
    if (carry || count == 0) {
        stdinEnded = true;
        return ESC;
    }
    return byte;
}

std::uint8_t consoleInput(std::uint8_t function) {
    std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
    asm volatile("int $0x21" : "+a"(ax) : : "memory");
    return static_cast<std::uint8_t>(ax);
}

std::uint16_t offsetOf(const void* p) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

namespace dos {

void displayOutput(std::uint8_t ch) {
    std::uint16_t ax = 0x0200;  // 02h display output
    asm volatile("int $0x21" : "+a"(ax) : "d"(std::uint16_t{ch}) : "memory");
}

std::uint8_t directInput() {
    if (stdinIsFile()) return readStdinFile();
    return consoleInput(0x07);  // 07h direct console input without echo
}

std::uint8_t inputWithBreakCheck() {
    if (stdinIsFile()) return readStdinFile();
    return consoleInput(0x08);  // 08h console input without echo, break check
}

std::uint8_t inputStatus() {
    if (stdinIsFile()) return 0xFF;  // a byte, or its end, which reads as Esc
    return consoleInput(0x0B);      // 0Bh check input status
}

bool createNewFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {
    // Only in the current directory, as on the emulated PC's hosts: DOS
    // itself would follow a path or a drive in the name.
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    if (!isPlainFileName(name, length)) {
        error = ACCESS_DENIED;
        return false;
    }
    std::uint16_t ax = 0x5B00;  // 5Bh create new file
    bool carry;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(carry)
                 : "c"(std::uint16_t{0}), "d"(offsetOf(name))
                 : "memory");
    if (carry) {
        error = ax;
        return false;
    }
    handle = ax;
    return true;
}

void closeFile(std::uint16_t handle) {
    std::uint16_t ax = 0x3E00;  // 3Eh close file
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle) : "memory", "cc");
}

bool writeHandle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count,
                 std::uint16_t& written) {
    std::uint16_t ax = 0x4000;  // 40h write to file or device
    bool carry;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(carry)
                 : "b"(handle), "c"(count), "d"(offsetOf(bytes))
                 : "memory");
    if (carry) return false;
    written = ax;
    return true;
}

void terminate(std::uint8_t code) {
    asm volatile("int $0x21" : : "a"(static_cast<std::uint16_t>(0x4C00 | code)) : "memory");
    __builtin_unreachable();  // 4Ch terminate with return code
}

}  // namespace dos
