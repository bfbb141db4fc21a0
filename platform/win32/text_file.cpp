/*
 * Gives the program DOS-style handles over Windows files and turns the code page 437 bytes it
 * writes into readable UTF-8. Creating a file checks the name, finds a free slot in `files` and
 * writes the byte order mark; later writes find the slot by its handle, and closing frees it for
 * reuse. A failed creation comes back as a DOS error code, while a write that falls short shows in
 * its byte count.
 */
#include "platform/win32/text_file.hpp"

#include <windows.h>

#include "core/plain_file_name.hpp"
#include "core/services.hpp"
#include "codec/cp437.hpp"
#include "codec/readable_text.hpp"
#include "platform/host/copy_form.hpp"

namespace win32 {

namespace {

constexpr std::uint16_t FIRST_HANDLE = 5;  // after DOS's five standard handles
constexpr std::uint16_t HANDLES = 15;
constexpr std::uint16_t CHUNK = 256;
constexpr std::uint8_t BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};

struct OpenFile {
    HANDLE file;  // null where the DOS handle is free
    // Handed to isLineEnd at every write, so it has to last from one call to the next; false for a
    // new file.
    bool lineEndNext;
};
OpenFile files[HANDLES];

// Handles 5 to 19 stand for slots 0 to 14, so handle 7 is files[2]; a handle out of range or not
// open gives null.
OpenFile* slotOf(std::uint16_t handle) {
    if (handle < FIRST_HANDLE || handle >= FIRST_HANDLE + HANDLES) return nullptr;
    OpenFile* slot = &files[handle - FIRST_HANDLE];
    return slot->file == nullptr ? nullptr : slot;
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

// A short write counts as a failure even when WriteFile itself succeeds.
bool writeAll(HANDLE file, const void* bytes, DWORD count) {
    DWORD done = 0;
    return WriteFile(file, bytes, count, &done, nullptr) && done == count;
}

}  // namespace

bool createTextFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    WCHAR wide[16];
    // At most 15 characters, so that the terminating zero still fits in `wide`.
    if (!isPlainFileName(name, length) || length >= sizeof wide / sizeof wide[0]) {
        error = dos::ACCESS_DENIED;
        return false;
    }
    std::uint16_t free = 0;
    while (free < HANDLES && files[free].file != nullptr) ++free;
    if (free == HANDLES) {
        error = dos::TOO_MANY_OPEN_FILES;
        return false;
    }
    // DOS keeps every file name in capitals, and so does its program here.
    for (std::size_t i = 0; i <= length; ++i)
        wide[i] = static_cast<WCHAR>(cp437::toUnicode(static_cast<std::uint8_t>(plainname::upper(name[i]))));
    // CREATE_NEW: a file of that name is never overwritten; anything of
    // that name (a folder too) makes the name taken.
    if (GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES) {
        error = dos::FILE_EXISTS;
        return false;
    }
    // Should the name be taken after the check above, CREATE_NEW fails and dosErrorOf still yields
    // FILE_EXISTS.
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
    // The slot is taken only now, so a failure above leaves it free.
    files[free] = OpenFile{file, false};
    handle = static_cast<std::uint16_t>(FIRST_HANDLE + free);
    return true;
}

bool writeTextFile(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written) {
    OpenFile* slot = slotOf(handle);
    if (slot == nullptr) return false;
    written = 0;
    if (dosfiles::isLineEnd(slot->lineEndNext, bytes, count)) {
        // The whole count is reported whatever its size, since the caller counts the bytes it
        // handed over, not those stored.
        if (writeAll(slot->file, "\r\n", 2)) written = count;
        return true;
    }
    const cp437::ToggleCodes toggles = cp437::toggleCodesOf(image::header());
    char text[CHUNK * cp437::READABLE_MOST];
    // `written` moves on only after a whole chunk is stored: 600 bytes go as 256, 256 and 88, and
    // a failure in the second chunk reports 256.
    for (std::uint16_t done = 0; done < count;) {
        const std::uint16_t n = count - done < CHUNK ? static_cast<std::uint16_t>(count - done) : CHUNK;
        DWORD length = 0;
        for (std::uint16_t i = 0; i < n; ++i) length += static_cast<DWORD>(cp437::readableByte(bytes[done + i], toggles, text + length));
        // A full disk stores less than asked: DOS then reports the bytes it took.
        if (!writeAll(slot->file, text, length)) return true;
        done = static_cast<std::uint16_t>(done + n);
        written = done;
    }
    return true;
}

void closeTextFile(std::uint16_t handle) {
    OpenFile* slot = slotOf(handle);
    if (slot == nullptr) return;
    CloseHandle(slot->file);
    slot->file = nullptr;
}

}  // namespace win32
