#include "builder/cell_writer.hpp"

namespace builder {

void CellWriter::addCharacter(char32_t cp, const SourcePlace& at, Run run, Cells& cells) {
    if (cp == 0x00A0) {
        cells.push_back({0x20, run});
        return;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        replacements_.add(at, cp, "?");
        cells.push_back({'?', run});
        return;
    }
    bool replaced = false;
    const std::string& bytes = transliterator_.bytesFor(cp, replaced);
    if (replaced) replacements_.add(at, cp, bytes);
    for (const char byte : bytes) cells.push_back({static_cast<std::uint8_t>(byte), run});
}

void CellWriter::addTab(std::size_t origin, Run run, Cells& cells) {
    do cells.push_back({0x20, run});
    while ((cells.size() - origin) % TAB_STOP != 0);
}

}  // namespace builder
