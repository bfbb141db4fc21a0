#include "viewer/viewer.hpp"

#include "copies/text_copy.hpp"
#include "document/image.hpp"
#include "document/record_table.hpp"
#include "search/search_state.hpp"
#include "viewer/field.hpp"
#include "viewer/input.hpp"
#include "viewer/main_loop.hpp"
#include "viewer/options.hpp"
#include "viewer/startup.hpp"
#include "viewer/view_state.hpp"

void resetViewer() {
    loadDocumentHeader();
    resetRecordTable();
    options = Options{true, false, false};
    videoSegment = COLOUR_SEGMENT;
    screenAttr = 0x07;
    savedCursorShape = CursorShape{0, 0};
    mousePresent = false;
    viewState = ViewState{0, 0, true, false};
    pageField = InputField{3, 0, {}, 0x30, 0x39};
    findField = InputField{FIELD_BUFFER_SIZE, 0, {}, 0x20, 0x80};
    searchState = SearchState{0, 0, 0, false, false, &findField};
    matchMark = MatchMark{0, 0, 0, false};
    copyHandle = 0;
}

void runViewer() {
    resetViewer();
    startUp();
    runMainLoop();
}
