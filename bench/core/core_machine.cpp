/*
 * Prepares the viewer core for measurement and runs single operations on it. manualImage encodes
 * sample text, CoreMachine loads the image and resets the viewer, and the free functions then work
 * on the core's global state, so a CoreMachine must exist first. A find also needs setFindPattern
 * before it, and repeatFind goes on from the search findFromTop set up.
 */
#include "bench/core/core_machine.hpp"

#include "documentfile/image_encoder.hpp"
#include "bench/documents.hpp"
#include "core/console/field.hpp"
#include "core/document/image.hpp"
#include "core/document/records.hpp"
#include "core/screen/page.hpp"
#include "core/search/run_search.hpp"
#include "core/state/options.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/viewer.hpp"
#include "codec/cp437.hpp"

#include <stdexcept>

namespace bench {

std::vector<std::uint8_t> manualImage(int lines) {
    const std::string text = manualText(lines);
    // Starts with one open record for the first line; each line feed opens the next.
    std::vector<documentfile::Record> records(1);
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        if (!cp437::decodeUtf8(text, pos, cp)) throw std::runtime_error("bad UTF-8 in the text");
        if (cp == U'\n') {
            records.emplace_back();
            continue;
        }
        std::uint8_t byte = 0;
        if (!cp437::fromUnicode(cp, byte)) throw std::runtime_error("no code page 437 glyph");
        records.back().push_back(byte);
    }
    // "a\nb\n" has opened three records by now, the last one empty; dropping it leaves two.
    records.pop_back();  // behind the last line end
    return documentfile::encodeImage(documentfile::ImageHeader{}, records);
}

CoreMachine::CoreMachine(const std::vector<std::uint8_t>& image) : attach_(machine, host) {
    machine.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);
    core::resetViewer();
    // Must follow setImage, because the colour comes from the loaded document.
    core::screenAttr = core::document.normalAttr;  // a colour display, as start-up leaves it
}

void CoreMachine::setFindPattern(const std::string& pattern) {
    core::findField.length = static_cast<std::uint8_t>(pattern.size());
    for (std::size_t i = 0; i < pattern.size() && i < core::FIELD_BUFFER_SIZE; ++i) {
        core::findField.buffer[i] = static_cast<std::uint8_t>(pattern[i]);
    }
    core::searchState.pattern = &core::findField;
}

void drawPageAt(int line) {
    core::viewState.position = line;
    core::viewState.topLine = line;
    core::drawPageDirect();
}

void findFromTop() {
    core::viewState.topLine = 0;
    core::setUpFreshSearch(0);
    core::runSearch();
}

void repeatFind() {
    core::runSearch();
    if (!core::matchMark.highlightOn) core::setUpFreshSearch(0);  // past the last match
}

std::uint16_t expandNext() {
    static const std::uint8_t* record = nullptr;
    static core::LineNumber line = 0;
    // With 3 lines, the fourth call finds line at 3 and starts over at the first record.
    if (!record || line >= core::document.lineCount) {
        record = core::seekRecord(1);
        line = 0;
    }
    core::RecordBytes bytes = core::recordBytes(record);
    core::Expansion e = core::expandRecord(bytes.content, bytes.length);
    record = core::nextRecord(record);
    ++line;
    return e.length;
}

}  // namespace bench
