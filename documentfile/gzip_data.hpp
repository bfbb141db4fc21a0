#pragma once
// Unpacking gzip data with zlib, bounded: what a packed text and a web page's
// image both need, each with its own bound and its own words for a failure.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace documentfile {

enum class GzipOutcome { whole, noMemory, tooLarge, cutShort, damaged, trailing };

struct GzipUnpacked {
    GzipOutcome outcome = GzipOutcome::noMemory;
    std::vector<std::uint8_t> bytes;  // what was unpacked; whole only when outcome is whole
};

// Unpacks to at most `limit` bytes. With everyMember, the members that
// `gzip -c a b` puts one after another are all read; without it, bytes
// after the first member are `trailing`.
GzipUnpacked unpackGzipData(const std::vector<std::uint8_t>& packed, std::size_t limit, bool everyMember);

}  // namespace documentfile
