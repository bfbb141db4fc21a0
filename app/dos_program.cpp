#include "app/dos_program.hpp"

#include <algorithm>

#include "platform/dos/viewer_binary.hpp"

namespace dosprogram {

namespace {

using layout::MZ_HEADER_SIZE;

void putWord(std::uint8_t* at, std::size_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::size_t getWord(const std::uint8_t* at) { return at[0] | (at[1] << 8); }

}  // namespace

bool viewerAvailable() { return dosviewer::binarySize > layout::NATIVE_RECORDS_OFFSET; }

std::size_t imageLimit() {
    if (!viewerAvailable()) return 0;
    return getWord(dosviewer::binary + layout::DOS_IMAGE_LIMIT_FIELD);
}

std::vector<std::uint8_t> mzHeader(std::size_t imageSize) {
    std::vector<std::uint8_t> h(MZ_HEADER_SIZE, 0);
    const std::size_t fileSize = MZ_HEADER_SIZE + imageSize;
    const std::size_t imageParagraphs = (imageSize + 15) / 16;
    // Enough memory behind the image that the prefix and the image get the
    // whole segment: the stack starts at its top.
    const std::size_t used = PSP_PARAGRAPHS + imageParagraphs;
    const std::size_t minimumExtra = used < SEGMENT_PARAGRAPHS ? SEGMENT_PARAGRAPHS - used : 0;
    h[0x00] = 'M';
    h[0x01] = 'Z';
    putWord(&h[0x02], fileSize % 512);          // bytes in the last page
    putWord(&h[0x04], (fileSize + 511) / 512);  // pages, the last one partial
    putWord(&h[0x06], 0);                       // relocation entries
    putWord(&h[0x08], MZ_HEADER_SIZE / 16);     // header paragraphs
    putWord(&h[0x0A], minimumExtra);
    putWord(&h[0x0C], 0xFFFF);  // maximum extra paragraphs
    putWord(&h[0x0E], 0xFFF0);  // SS: the program segment prefix
    putWord(&h[0x10], 0xFFFE);  // SP
    putWord(&h[0x12], 0);       // checksum
    putWord(&h[0x14], 0x0100);  // IP: the image's first byte
    putWord(&h[0x16], 0xFFF0);  // CS: the program segment prefix
    putWord(&h[0x18], 0x0040);  // relocation table
    putWord(&h[0x1A], 0);       // overlay
    return h;
}

ProgramFile makeProgramFile(const documentfile::ImageHeader& header, const std::vector<documentfile::Record>& records) {
    return programFromNativeImage(documentfile::encodeImage(header, records));
}

ProgramFile programFromNativeImage(const std::vector<std::uint8_t>& native) {
    if (!viewerAvailable()) return documentfile::refused("this selfdoc was built without the DOS viewer");
    if (native.size() < layout::NATIVE_RECORDS_OFFSET) return documentfile::refused("the document image is shorter than its header");
    const std::size_t viewerSize = dosviewer::binarySize;
    const std::size_t recordBytes = native.size() - layout::NATIVE_RECORDS_OFFSET;
    const std::size_t imageSize = viewerSize + recordBytes;
    const std::size_t limit = imageLimit();
    if (imageSize > limit)
        return documentfile::refused("the document is too large for a DOS program: its lines take " +
                            std::to_string(recordBytes) + " bytes, and the 64 KB segment has room for " +
                            std::to_string(limit - viewerSize) + " bytes beside the viewer");
    std::vector<std::uint8_t> image(dosviewer::binary, dosviewer::binary + viewerSize);
    // The header fields, exactly as the native image holds them.
    std::copy(native.begin() + layout::LINE_COUNT_OFFSET, native.begin() + layout::NATIVE_RECORDS_OFFSET,
              image.begin() + layout::LINE_COUNT_OFFSET);
    image[layout::OWN_MARK_OFFSET] = 'S';
    image[layout::OWN_MARK_OFFSET + 1] = 'D';
    putWord(&image[layout::OWN_RECORDS_OFFSET_FIELD], viewerSize);
    image.insert(image.end(), native.begin() + layout::NATIVE_RECORDS_OFFSET, native.end());

    std::vector<std::uint8_t> file = mzHeader(image.size());
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace dosprogram
