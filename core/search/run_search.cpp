#include "core/search/run_search.hpp"

#include "core/document/records.hpp"
#include "core/screen/page.hpp"
#include "core/services.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"

namespace core {

namespace {

// Only A-Z fold; bytes 80h-FFh stay themselves.
std::uint8_t foldCase(std::uint8_t b) {
    return (b >= 0x41 && b <= 0x5A) ? static_cast<std::uint8_t>(b + 0x20) : b;
}

// One pass: from the line after anchorLine while below endLine. The first
// line is looked at even when it is not below endLine, if the document has it.
bool searchPass(LineNumber& line, std::uint8_t& offset) {
    LineNumber l = searchState.anchorLine + 1;
    if (l >= document.lineCount) return false;
    const std::uint8_t* record = seekRecord(l + 1);
    for (;;) {
        RecordBytes bytes = recordBytes(record);
        if (lineMatches(bytes.content, bytes.length, offset)) {
            line = l;
            return true;
        }
        ++l;
        if (l >= searchState.endLine || l >= document.lineCount) return false;
        record = nextRecord(record);
    }
}

LineNumber nothingFound() {
    dos::displayOutput(0x07);
    resetMatchMark();
    if (searchState.sectionJump) {
        searchState.sectionJump = false;
        return viewState.topLine > 0 ? viewState.topLine - 1 : 0;
    }
    return viewState.topLine;
}

}  // namespace

void setUpFreshSearch(LineNumber start) {
    searchState.endLine = document.lineCount;
    searchState.anchorLine = start;
    searchState.wrapEndLine = start;
    // From line 0 a wrap still pending from an earlier search stays pending.
    if (start != 0) searchState.wrapPending = true;
}

LineNumber runSearch() {
    LineNumber line = 0;
    std::uint8_t offset = 0;
    for (;;) {
        if (searchPass(line, offset)) break;
        if (!searchState.wrapPending) return nothingFound();
        searchState.anchorLine = 0;
        searchState.endLine = searchState.wrapEndLine;
        searchState.wrapPending = false;
    }
    searchState.anchorLine = line;
    matchMark.matchOffset = offset;
    LineNumber pageStart = (line / PAGE_LINES) * PAGE_LINES;
    matchMark.matchRow = static_cast<std::uint8_t>(line - pageStart);
    matchMark.highlightOn = true;
    searchState.sectionJump = false;
    return pageStart;
}

bool lineMatches(const std::uint8_t* content, std::uint16_t length, std::uint8_t& offset) {
    const InputField& pattern = *searchState.pattern;
    const std::uint16_t n = pattern.length;
    if (n == 0 || length == 0) return false;
    const std::uint8_t first = foldCase(pattern.buffer[0]);
    for (std::uint16_t k = 0; k < length; ++k) {
        if (foldCase(content[k]) != first) continue;
        if (k + n > length) continue;  // a match lies inside its line
        std::uint16_t i = 1;
        while (i < n && foldCase(content[k + i]) == foldCase(pattern.buffer[i])) ++i;
        if (i == n) {
            offset = static_cast<std::uint8_t>(k);
            return true;
        }
    }
    return false;
}

}  // namespace core
