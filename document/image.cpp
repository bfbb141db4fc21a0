/*
 * Decodes the image's header bytes into the global `document`, whose line count and colours the
 * viewer then reads.
 */
#include "document/image.hpp"

#include "platform/services.hpp"

DocumentImage document;

void loadDocumentHeader() {
    const std::uint8_t* header = image::header();
    // Low byte first: 2Ch, 01h gives 300 lines.
    document.lineCount = static_cast<std::uint16_t>(header[layout::LINE_COUNT_OFFSET] |
                                                    header[layout::LINE_COUNT_OFFSET + 1] << 8);
    document.normalAttr = header[layout::NORMAL_ATTR_OFFSET];
    document.statusAttr = header[layout::STATUS_ATTR_OFFSET];
    for (int i = 0; i < layout::TOGGLE_COUNT; ++i) {
        document.toggles[i].toggleAttr = header[layout::TOGGLES_OFFSET + layout::TOGGLE_SIZE * i];
        document.toggles[i].toggleCode = header[layout::TOGGLES_OFFSET + layout::TOGGLE_SIZE * i + 1];
    }
    // Points into the image instead of copying, so the image must outlive its use.
    document.cloneFileName = reinterpret_cast<const char*>(header + layout::CLONE_NAME_OFFSET);
}
