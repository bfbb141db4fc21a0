#include "core/state/options.hpp"

namespace core {

// Start values: resetViewer.
Options options;  // OPTIONS_AT_START
std::uint16_t videoSegment;  // VIDEO_SEGMENT_AT_START
std::uint8_t screenAttr;  // SCREEN_ATTR_AT_START
CursorShape savedCursorShape;  // CURSOR_SHAPE_AT_START

}  // namespace core
