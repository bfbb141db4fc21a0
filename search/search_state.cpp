#include "search/search_state.hpp"

SearchState searchState = {0, 0, 0, false, false, &findField};
MatchMark matchMark = {0, 0, 0, false};

void resetMatchMark() {
    matchMark.matchRow = 0;
    matchMark.matchOffset = 0;
    matchMark.highlightOn = false;
    // A repeat after any other command wraps over line 1 alone.
    searchState.wrapEndLine = 0;
}
