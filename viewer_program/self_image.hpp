#pragma once
// The document this program carries: its own file mapped read-only, the
// image found through the trailer at the end. Nothing is copied; the pages
// of the image come from the file as the viewer reads them, and can be let go.
#include <cstddef>
#include <cstdint>
#include <string>

namespace viewerprogram {

struct SelfImage {
    bool ok = false;
    const std::uint8_t* image = nullptr;  // in the mapping, until the process ends
    std::size_t size = 0;
    std::string problem;  // one line when not ok
};

// Maps the file at `path` (this program: /proc/self/exe) and finds its image.
SelfImage mapSelfImage(const char* path);

// Lets this process's pages of [begin, end) go; a later read brings them back
// from the file (the page cache), so nothing the viewer sees changes.
void releasePages(const std::uint8_t* begin, const std::uint8_t* end);

}  // namespace viewerprogram
