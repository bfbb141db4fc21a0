#include "documentfile/gzip_data.hpp"

#include <zlib.h>

#include <algorithm>

namespace documentfile {

namespace {

// The size gzip's trailer gives (of the last member, modulo 4 GB), no more
// than `limit`: room made once rather than again and again as the bytes come,
// which at the end would hold both the old room and the new.
std::size_t expectedSize(const std::vector<std::uint8_t>& packed, std::size_t limit) {
    if (packed.size() < 18) return 0;
    const std::uint8_t* size = packed.data() + packed.size() - 4;
    const std::size_t stated = size[0] | size[1] << 8 | size[2] << 16 | std::size_t{size[3]} << 24;
    return std::min(stated, limit);
}

}  // namespace

GzipUnpacked unpackGzipData(const std::vector<std::uint8_t>& packed, std::size_t limit, bool everyMember) {
    GzipUnpacked unpacked;
    z_stream z{};
    // 15 window bits, plus 16: the gzip header and trailer, checked.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return unpacked;
    unpacked.bytes.reserve(expectedSize(packed, limit));
    std::uint8_t piece[65536];
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    for (;;) {
        z.next_out = piece;
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        const std::size_t made = sizeof piece - z.avail_out;
        if (unpacked.bytes.size() + made > limit) {
            inflateEnd(&z);
            unpacked.outcome = GzipOutcome::tooLarge;
            return unpacked;
        }
        unpacked.bytes.insert(unpacked.bytes.end(), piece, piece + made);
        if (everyMember && result == Z_STREAM_END && z.avail_in > 0 && inflateReset(&z) == Z_OK) continue;
        if (result != Z_OK) break;
    }
    const bool trailing = z.avail_in > 0;
    inflateEnd(&z);
    if (result == Z_BUF_ERROR) unpacked.outcome = GzipOutcome::cutShort;
    else if (result != Z_STREAM_END) unpacked.outcome = GzipOutcome::damaged;
    else if (trailing && !everyMember) unpacked.outcome = GzipOutcome::trailing;
    else unpacked.outcome = GzipOutcome::whole;
    return unpacked;
}

}  // namespace documentfile
