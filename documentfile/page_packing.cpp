/*
 * Turns bytes into padded base64 text and into a gzip stream, each made in one call from input
 * held whole in memory.
 */
#include "documentfile/page_packing.hpp"

#include <zlib.h>

namespace documentfile {

std::string base64(const std::uint8_t* bytes, std::size_t n) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (std::size_t i = 0; i < n; i += 3) {
        // Bytes missing from a short last group count as zero bits, and '=' replaces each digit
        // that would hold nothing else: 4 input bytes give 8 characters, the last two '='.
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (i + 1 < n ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < n ? std::uint32_t{bytes[i + 2]} : 0);
        out += ALPHABET[(group >> 18) & 63];
        out += ALPHABET[(group >> 12) & 63];
        out += i + 1 < n ? ALPHABET[(group >> 6) & 63] : '=';
        out += i + 2 < n ? ALPHABET[group & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& bytes) {
    z_stream z{};
    // 15 window bits, plus 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH has room to complete; any result but Z_STREAM_END gives an empty vector.
    std::vector<std::uint8_t> out(deflateBound(&z, bytes.size()));
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : std::vector<std::uint8_t>{};
}

}  // namespace documentfile
