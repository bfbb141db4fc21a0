#include "platform/win32/own_image.hpp"

#include <windows.h>

#include "core/document/image_layout.hpp"

namespace win32 {

namespace {

constexpr std::uint32_t TRAILER_SIZE = 16;
constexpr char MAGIC[8] = {'S', 'E', 'L', 'F', 'D', 'O', 'C', '1'};

// Room for the image and the end of the viewer's last record, which the
// viewer may read up to one record past the line count.
std::uint8_t image[IMAGE_LIMIT];

std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool readAt(HANDLE file, std::uint64_t offset, void* into, std::uint32_t count) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD done = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, into, count, &done, nullptr) &&
           done == count;
}

LoadedImage readImage(HANDLE file) {
    const LoadedImage none{nullptr, 0, 0, {}};
    LARGE_INTEGER size;
    std::uint8_t trailer[TRAILER_SIZE];
    if (!GetFileSizeEx(file, &size) || size.QuadPart < TRAILER_SIZE) return none;
    const std::uint64_t end = static_cast<std::uint64_t>(size.QuadPart) - TRAILER_SIZE;
    if (!readAt(file, end, trailer, TRAILER_SIZE)) return none;
    for (int i = 0; i < 8; ++i)
        if (trailer[i] != static_cast<std::uint8_t>(MAGIC[i])) return none;
    const std::uint32_t length = le32(trailer + 8);
    const bool dosImage = le32(trailer + 12) != 0;
    const std::uint64_t offset = dosImage ? le32(trailer + 12) : end - length;
    if (length < layout::NATIVE_RECORDS_OFFSET || length > IMAGE_LIMIT || offset + length > end) return none;
    if (!readAt(file, offset, image, length)) return none;
    // A DOS image says where its records start; a native one has them behind the header.
    std::uint32_t records = layout::NATIVE_RECORDS_OFFSET;
    if (dosImage) {
        if (image[layout::OWN_MARK_OFFSET] != 'S' || image[layout::OWN_MARK_OFFSET + 1] != 'D') return none;
        records = image[layout::OWN_RECORDS_OFFSET_FIELD] | (image[layout::OWN_RECORDS_OFFSET_FIELD + 1] << 8);
    }
    // The same rules as on every other machine: the viewer trusts what they pass.
    const documentfile::ImageVerdict verdict = documentfile::checkImageRules(image, length, records);
    if (!verdict.sound()) return LoadedImage{nullptr, 0, 0, verdict};
    return LoadedImage{image, length, records, {}};
}

}  // namespace

LoadedImage loadImage(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LoadedImage{nullptr, 0, 0, {}};
    const LoadedImage loaded = readImage(file);
    CloseHandle(file);
    return loaded;
}

}  // namespace win32
