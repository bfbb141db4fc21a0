#pragma once
// The document this program carries: its own file mapped read-only, the
// image found through the trailer at the end. Nothing is copied; the pages
// of the image come from the file as the viewer reads them, and can be let go.
// The file stays open for reads that should not map pages (the check of a
// long image) until closeSelfFile.
#include <cstddef>
#include <cstdint>
#include <string>

namespace viewerprogram {

struct SelfImage {
    bool ok = false;
    const std::uint8_t* image = nullptr;  // in the mapping, until the process ends
    std::size_t size = 0;
    bool fileOpen = false;       // zeros, as the program keeps no initialised data
    int file = 0;                // this program's file, open for reading
    std::size_t fileOffset = 0;  // where the image starts in it
    std::string problem;  // one line when not ok
};

// Maps this program's own file and finds its image.
SelfImage mapSelfImage();

// Reads the `count` bytes at image offset `offset` from the file, without
// mapping them; false when the file cannot give them all.
bool readSelfImage(const SelfImage& self, std::uint8_t* into, std::size_t count, std::size_t offset);

void closeSelfFile(SelfImage& self);

// Lets this process's pages of [begin, end) go; a later read brings them back
// from the file (the page cache), so nothing the viewer sees changes.
void releasePages(const std::uint8_t* begin, const std::uint8_t* end);

}  // namespace viewerprogram
