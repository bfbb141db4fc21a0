#include "platform/win32/text_file.hpp"

#include <windows.h>

#include "core/plain_file_name.hpp"
#include "core/services.hpp"
#include "codec/cp437.hpp"
#include "platform/win32/text_character.hpp"

namespace win32 {

namespace {

constexpr std::uint16_t FIRST_HANDLE = 5;  // after DOS's five standard handles
constexpr std::uint16_t HANDLES = 15;
constexpr std::uint16_t CHUNK = 256;
constexpr std::uint8_t BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};

HANDLE files[HANDLES];  // null where the DOS handle is free

HANDLE* slotOf(std::uint16_t handle) {
    if (handle < FIRST_HANDLE || handle >= FIRST_HANDLE + HANDLES) return nullptr;
    HANDLE* slot = &files[handle - FIRST_HANDLE];
    return *slot == nullptr ? nullptr : slot;
}

std::uint16_t dosErrorOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return dos::FILE_EXISTS;
        case ERROR_PATH_NOT_FOUND: return dos::PATH_NOT_FOUND;
        case ERROR_TOO_MANY_OPEN_FILES: return dos::TOO_MANY_OPEN_FILES;
        case ERROR_WRITE_PROTECT: return dos::WRITE_PROTECTED;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return dos::DISK_FULL;
        default: return dos::ACCESS_DENIED;
    }
}

bool writeAll(HANDLE file, const void* bytes, DWORD count) {
    DWORD done = 0;
    return WriteFile(file, bytes, count, &done, nullptr) && done == count;
}

}  // namespace

bool createTextFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    WCHAR wide[16];
    if (!isPlainFileName(name, length) || length >= sizeof wide / sizeof wide[0]) {
        error = dos::ACCESS_DENIED;
        return false;
    }
    std::uint16_t free = 0;
    while (free < HANDLES && files[free] != nullptr) ++free;
    if (free == HANDLES) {
        error = dos::TOO_MANY_OPEN_FILES;
        return false;
    }
    for (std::size_t i = 0; i <= length; ++i) wide[i] = static_cast<WCHAR>(cp437::toUnicode(static_cast<std::uint8_t>(name[i])));
    // CREATE_NEW: a file of that name is never overwritten; anything of
    // that name (a folder too) makes the name taken.
    if (GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES) {
        error = dos::FILE_EXISTS;
        return false;
    }
    HANDLE file = CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = dosErrorOf(GetLastError());
        return false;
    }
    if (!writeAll(file, BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK)) {
        CloseHandle(file);
        error = dos::DISK_FULL;
        return false;
    }
    files[free] = file;
    handle = static_cast<std::uint16_t>(FIRST_HANDLE + free);
    return true;
}

bool writeTextFile(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written) {
    HANDLE* slot = slotOf(handle);
    if (slot == nullptr) return false;
    char utf8[CHUNK * 3];
    written = 0;
    for (std::uint16_t done = 0; done < count;) {
        const std::uint16_t n = count - done < CHUNK ? static_cast<std::uint16_t>(count - done) : CHUNK;
        DWORD length = 0;
        for (std::uint16_t i = 0; i < n; ++i)
            length += static_cast<DWORD>(cp437::encodeUtf8(textCharacter(bytes[done + i]), utf8 + length));
        // A full disk stores less than asked: DOS then reports the bytes it took.
        if (!writeAll(*slot, utf8, length)) return true;
        done = static_cast<std::uint16_t>(done + n);
        written = done;
    }
    return true;
}

void closeTextFile(std::uint16_t handle) {
    HANDLE* slot = slotOf(handle);
    if (slot == nullptr) return;
    CloseHandle(*slot);
    *slot = nullptr;
}

}  // namespace win32
