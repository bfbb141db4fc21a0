#include "core/state/search_state.hpp"

namespace core {

// Start values: resetViewer.
SearchState searchState;  // SEARCH_STATE_AT_START
MatchMark matchMark;  // MATCH_MARK_AT_START

void resetMatchMark() {
    matchMark.matchRow = 0;
    matchMark.matchOffset = 0;
    matchMark.highlightOn = false;
    // A repeat after any other command wraps over line 1 alone.
    searchState.wrapEndLine = 0;
}

}  // namespace core
