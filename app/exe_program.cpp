#include "app/exe_program.hpp"

#include "app/document_file.hpp"
#include "platform/win32/viewer_binary.hpp"

namespace exeprogram {

namespace {

// PE layout (the Windows SDK's winnt.h names in the comments).
constexpr std::size_t NEW_HEADER_FIELD = 0x3C;  // e_lfanew
constexpr std::size_t FILE_ALIGNMENT = 0x200;
constexpr std::size_t SECTION_COUNT_FIELD = 4 + 2;       // FileHeader.NumberOfSections
constexpr std::size_t OPTIONAL_SIZE_FIELD = 4 + 16;      // FileHeader.SizeOfOptionalHeader
constexpr std::size_t OPTIONAL_HEADER = 4 + 20;          // after the signature and the file header
constexpr std::size_t HEADERS_SIZE_FIELD = 60;           // OptionalHeader.SizeOfHeaders
constexpr std::size_t SECTION_ALIGNMENT_FIELD = 32;      // OptionalHeader.SectionAlignment
constexpr std::size_t SECTION_SIZE = 40;                 // IMAGE_SECTION_HEADER
constexpr std::size_t SECTION_ADDRESS_FIELD = 12;        // VirtualAddress
constexpr std::size_t RAW_POINTER_FIELD = 20;            // PointerToRawData

std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t le16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The Windows viewer moved `shift` bytes into the file: its sections' file
// offsets and the size of its headers grow by as much, which the headers'
// room in memory (the first section's address) must still hold.
documentfile::Result<std::vector<std::uint8_t>> shiftedViewer(std::size_t shift) {
    std::vector<std::uint8_t> pe(win32viewer::binary, win32viewer::binary + win32viewer::binarySize);
    const std::size_t nt = le32(pe, NEW_HEADER_FIELD);
    const std::size_t optional = nt + OPTIONAL_HEADER;
    const std::size_t sections = optional + le16(pe, nt + OPTIONAL_SIZE_FIELD);
    const unsigned count = le16(pe, nt + SECTION_COUNT_FIELD);
    const std::uint32_t headers = le32(pe, optional + HEADERS_SIZE_FIELD) + static_cast<std::uint32_t>(shift);
    const std::uint32_t alignment = le32(pe, optional + SECTION_ALIGNMENT_FIELD);
    const std::uint32_t firstAddress = count > 0 ? le32(pe, sections + SECTION_ADDRESS_FIELD) : 0;
    if (count == 0 || ((headers + alignment - 1) / alignment) * alignment > firstAddress)
        return documentfile::refused("the Windows viewer leaves no room for the DOS program in front of it");
    put32(pe, optional + HEADERS_SIZE_FIELD, headers);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t raw = sections + i * SECTION_SIZE + RAW_POINTER_FIELD;
        if (const std::uint32_t pointer = le32(pe, raw); pointer != 0)
            put32(pe, raw, pointer + static_cast<std::uint32_t>(shift));
    }
    return pe;
}

}  // namespace

bool viewersAvailable() { return dosprogram::viewerAvailable() && win32viewer::binarySize > 0; }

dosprogram::ProgramFile programFromNativeImage(const std::vector<std::uint8_t>& nativeImage) {
    if (win32viewer::binarySize == 0) return documentfile::refused("this selfdoc was built without the Windows viewer (mingw-w64)");
    dosprogram::ProgramFile dos = dosprogram::programFromNativeImage(nativeImage);
    if (!dos.ok()) return dos;
    std::vector<std::uint8_t> file = dos.value();
    const std::size_t imageLength = file.size() - layout::MZ_HEADER_SIZE;
    const std::size_t peStart = (file.size() + FILE_ALIGNMENT - 1) / FILE_ALIGNMENT * FILE_ALIGNMENT;
    const documentfile::Result<std::vector<std::uint8_t>> pe = shiftedViewer(peStart);
    if (!pe.ok()) return pe.failure();
    // The PE's own DOS stub stays in front of its headers, unused.
    put32(file, NEW_HEADER_FIELD, static_cast<std::uint32_t>(peStart + le32(pe.value(), NEW_HEADER_FIELD)));
    file.resize(peStart, 0);
    file.insert(file.end(), pe.value().begin(), pe.value().end());
    const std::vector<std::uint8_t> trailer = documentfile::trailerFor(imageLength, layout::MZ_HEADER_SIZE);
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

}  // namespace exeprogram
