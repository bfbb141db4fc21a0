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

// Every run of the viewer begins here, so the records are defined without
// initialisers: zeros until now, they take no room in a program's file.
void resetViewer() {
    loadDocumentHeader();
    resetRecordTable();
    options = OPTIONS_AT_START;
    videoSegment = VIDEO_SEGMENT_AT_START;
    screenAttr = SCREEN_ATTR_AT_START;
    savedCursorShape = CURSOR_SHAPE_AT_START;
    mousePresent = MOUSE_PRESENT_AT_START;
    viewState = VIEW_STATE_AT_START;
    pageField = PAGE_FIELD_AT_START;
    findField = FIND_FIELD_AT_START;
    searchState = SEARCH_STATE_AT_START;
    matchMark = MATCH_MARK_AT_START;
    copyHandle = COPY_HANDLE_AT_START;
}

void runViewer() {
    resetViewer();
    startUp();
    runMainLoop();
}
