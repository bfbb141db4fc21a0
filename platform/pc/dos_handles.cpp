#include "platform/pc/dos_handles.hpp"

#include <cstddef>

#include "platform/pc/console.hpp"
#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace {

// DOS keeps every file name in capitals: "notes.txt" is created as NOTES.TXT.
// (A DOS path holds at most 127 bytes; a longer name is cut there.)
struct DosName {
    char text[128];
};

DosName dosName(const char* name) {
    DosName upper{};
    for (std::size_t i = 0; name[i] != '\0' && i + 1 < sizeof upper.text; ++i) {
        const char c = name[i];
        upper.text[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return upper;
}

}  // namespace

namespace dos {

namespace {

std::uint16_t createError(int cause) {
    switch (cause) {
    case PATH_NOT_FOUND:
    case TOO_MANY_OPEN_FILES:
    case FILE_EXISTS:
    case WRITE_PROTECTED:
    case DISK_FULL:
        return static_cast<std::uint16_t>(cause);
    default:
        return ACCESS_DENIED;
    }
}

}  // namespace

bool createNewFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {  // 21h/5Bh create new file
    pc::DosHandles& handles = pc::current().handles;
    std::uint16_t free = pc::FIRST_FILE_HANDLE;
    while (free < pc::HANDLE_LIMIT && handles.open[free]) ++free;
    if (free == pc::HANDLE_LIMIT) {
        error = TOO_MANY_OPEN_FILES;
        return false;
    }
    int hostHandle = -1;
    if (!pc::currentHost().createNewFile(dosName(name).text, hostHandle)) {
        error = createError(hostHandle);
        return false;
    }
    handles.open[free] = true;
    handles.hostHandle[free] = hostHandle;
    handle = free;
    return true;
}

void closeFile(std::uint16_t handle) {  // 21h/3Eh close file
    pc::DosHandles& handles = pc::current().handles;
    if (handle >= pc::HANDLE_LIMIT || !handles.open[handle]) return;
    handles.open[handle] = false;
    pc::currentHost().closeFile(handles.hostHandle[handle]);
}

bool writeHandle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count,
                 std::uint16_t& written) {  // 21h/40h write to file or device
    pc::Machine& m = pc::current();
    pc::Host& host = pc::currentHost();
    written = 0;
    switch (handle) {
    case 0:  // standard input, output and error are all the console device
    case STDOUT_HANDLE:
    case 2:
        pc::consoleWrite(m, host, bytes, count);
        written = count;
        return true;
    case 3:  // the auxiliary device: nothing is attached to it
        written = count;
        return true;
    case PRINTER_HANDLE:
        return host.printerWrite(bytes, count, written);
    default:
        break;
    }
    if (handle >= pc::HANDLE_LIMIT || !m.handles.open[handle]) return false;  // invalid handle
    return host.writeFile(m.handles.hostHandle[handle], bytes, count, written);
}

void terminate(std::uint8_t code) {  // 21h/4Ch terminate with return code
    pc::endRun(true, code);
}

}  // namespace dos
