/*
 * Decodes the image header into the shared `document`, which page drawing and seeking read, so it
 * has to run before them.
 */
#include "core/document/image.hpp"

#include "core/services.hpp"

namespace core {

DocumentImage document;

void loadDocumentHeader() {
    const std::uint8_t* header = image::header();
    document.lineCount = layout::lineCountOf(header);
    document.normalAttr = header[layout::NORMAL_ATTR_OFFSET];
    document.statusAttr = header[layout::STATUS_ATTR_OFFSET];
    for (int i = 0; i < layout::TOGGLE_COUNT; ++i) {
        document.toggles[i].toggleAttr = header[layout::toggleAttrOffset(i)];
        document.toggles[i].toggleCode = header[layout::toggleCodeOffset(i)];
    }
    // Not copied: the pointer is good only while the image stays in memory.
    document.cloneFileName = reinterpret_cast<const char*>(header + layout::COPY_NAME_OFFSET);
}

}  // namespace core
