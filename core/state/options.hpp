#pragma once
// The start-up settings that the rest of the viewer reads.
#include <cstdint>

namespace core {

struct Options {
    bool directVideo;  // pages into video memory; cleared by /s and /p
    bool waitRetrace;  // wait for vertical retrace before each cell; set by /c
    bool pauseMode;    // page by page, no commands; set by /p
};

struct CursorShape {
    std::uint8_t start;
    std::uint8_t end;
};

constexpr std::uint16_t COLOUR_SEGMENT = 0xB800;
constexpr std::uint16_t MONO_SEGMENT = 0xB000;

// The start values, before the switch and the display are looked at.
constexpr Options OPTIONS_AT_START{true, false, false};
constexpr std::uint16_t VIDEO_SEGMENT_AT_START = COLOUR_SEGMENT;
constexpr std::uint8_t SCREEN_ATTR_AT_START = 0x07;
constexpr CursorShape CURSOR_SHAPE_AT_START{0, 0};

extern Options options;
extern std::uint16_t videoSegment;
extern std::uint8_t screenAttr;
extern CursorShape savedCursorShape;

}  // namespace core
