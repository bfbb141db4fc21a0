// The page's check of its image, before the viewer reads a byte of it: the
// rules every machine holds an image to, as a page that someone edited may
// break them. The page shows the fault's line that the check leaves here.
#include <cstddef>
#include <cstdint>

#include "documentfile/image_rules.hpp"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

extern "C" unsigned char __heap_base;
std::uint32_t pageRecordsOffset();

namespace {
char faultLine[documentfile::FAULT_LINE_ROOM];
}  // namespace

// The image the page laid down at imageAddress, `size` bytes, with the
// records where setRecordsOffset said: the length of the fault's line at
// faultLine, 0 when the image is sound.
PAGE_EXPORT(checkImage) std::uint32_t checkImage(std::uint32_t size) {
    const documentfile::ImageVerdict verdict = documentfile::checkImageRules(&__heap_base, size, pageRecordsOffset());
    return static_cast<std::uint32_t>(documentfile::describeFault(verdict, faultLine));
}
PAGE_EXPORT(faultLine) const char* faultLineAddress() { return faultLine; }
