/*
 * Defines the viewer's shared display state, which resetViewer sets again.
 */
#include "viewer/options.hpp"

Options options{true, false, false};
std::uint16_t videoSegment = COLOUR_SEGMENT;
std::uint8_t screenAttr = 0x07;
CursorShape savedCursorShape{0, 0};
