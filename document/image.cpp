#include "document/image.hpp"

#include "platform/services.hpp"

DocumentImage document;

void loadDocumentHeader() {
    const std::uint8_t* header = image::header();
    document.lineCount = static_cast<std::uint16_t>(header[LINE_COUNT_OFFSET] |
                                                    header[LINE_COUNT_OFFSET + 1] << 8);
    document.normalAttr = header[NORMAL_ATTR_OFFSET];
    document.statusAttr = header[STATUS_ATTR_OFFSET];
    for (int i = 0; i < 3; ++i) {
        document.toggles[i].toggleAttr = header[TOGGLES_OFFSET + 2 * i];
        document.toggles[i].toggleCode = header[TOGGLES_OFFSET + 2 * i + 1];
    }
    document.cloneFileName = reinterpret_cast<const char*>(header + CLONE_NAME_OFFSET);
}
