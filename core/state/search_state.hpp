#pragma once
// The state of the search and the mark of the last match.
#include <cstdint>

#include "core/document/image.hpp"
#include "core/state/input_field.hpp"

namespace core {

struct SearchState {
    LineNumber anchorLine;   // a pass begins on the line after it; after a match, the match's line
    LineNumber endLine;      // the current pass searches only lines below it
    LineNumber wrapEndLine;  // endLine of the pass after the wrap
    bool wrapPending;
    bool sectionJump;
    InputField* pattern;  // the find field itself
};

struct MatchMark {
    std::uint8_t matchRow;
    std::uint8_t matchOffset;
    std::uint8_t matchColumn;
    bool highlightOn;
};

// No search yet; the pattern is the find field's.
constexpr SearchState SEARCH_STATE_AT_START{0, 0, 0, false, false, &findField};
constexpr MatchMark MATCH_MARK_AT_START{0, 0, 0, false};

extern SearchState searchState;
extern MatchMark matchMark;

void resetMatchMark();

}  // namespace core
