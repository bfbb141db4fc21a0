#include "core/viewer/viewer.hpp"

#include "core/console/field.hpp"
#include "core/console/process_end.hpp"
#include "core/console/input.hpp"
#include "core/copies/text_copy.hpp"
#include "core/document/image.hpp"
#include "core/document/record_table.hpp"
#include "core/state/options.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/main_loop.hpp"
#include "core/viewer/startup.hpp"

namespace core {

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
    exitReturnCode = EXIT_RETURN_CODE_AT_START;
}

void runViewer() {
    resetViewer();
    startUp();
    runMainLoop();
}

}  // namespace core
