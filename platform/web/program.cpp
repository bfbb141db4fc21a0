// The page's viewer as a WebAssembly module: its entry, the memory it shares
// with the JavaScript machine (the program segment prefix, the document image,
// asyncify's store of a suspended viewer), and the memory routines the
// compiler expects of a library.
#include <cstddef>
#include <cstdint>

#include "core/services.hpp"
#include "core/viewer/viewer.hpp"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Where the linker ends the viewer's data: the machine lays the image down here.
extern "C" unsigned char __heap_base;

namespace {

std::uint8_t programPrefix[256];
std::uint32_t recordsOffset;
// The frames of a suspended viewer; the first two words are asyncify's
// bounds of the rest. A wait is a few calls deep.
alignas(8) std::uint32_t suspendStore[2048];

}  // namespace

namespace psp {
std::uint8_t* bytes() { return programPrefix; }
}  // namespace psp

namespace image {
const std::uint8_t* header() { return &__heap_base; }
const std::uint8_t* firstRecord() { return &__heap_base + recordsOffset; }
}  // namespace image

// For the page's check of its image (image_check.cpp).
std::uint32_t pageRecordsOffset() { return recordsOffset; }

PAGE_EXPORT(run) void run() { core::runViewer(); }
PAGE_EXPORT(programPrefix) std::uint8_t* programPrefixAddress() { return programPrefix; }
PAGE_EXPORT(imageAddress) const std::uint8_t* imageAddress() { return &__heap_base; }
PAGE_EXPORT(setRecordsOffset) void setRecordsOffset(std::uint32_t offset) { recordsOffset = offset; }
PAGE_EXPORT(suspendStore) std::uint32_t* suspendStoreAddress() { return suspendStore; }
PAGE_EXPORT(suspendStoreSize) std::uint32_t suspendStoreSize() { return sizeof suspendStore; }

extern "C" {

// With bulk memory these builtins are single instructions, never calls back.
void* memset(void* dest, int value, std::size_t n) {
    __builtin_memset(dest, value, n);
    return dest;
}

void* memcpy(void* dest, const void* src, std::size_t n) {
    __builtin_memmove(dest, src, n);
    return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
    __builtin_memmove(dest, src, n);
    return dest;
}

}  // extern "C"
