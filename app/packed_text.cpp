#include "app/packed_text.hpp"

#include <zlib.h>

#include <initializer_list>

#include "app/document_file.hpp"
#include "app/view_source.hpp"

namespace app {

bool isGzipPacked(const std::vector<std::uint8_t>& bytes) {
    // The magic 1F 8B and the one method gzip has, deflate (8).
    return bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B && bytes[2] == 8;
}

Result<std::vector<std::uint8_t>> unpackGzip(const std::vector<std::uint8_t>& bytes) {
    z_stream z{};
    // 15 window bits, plus 16: the gzip header and trailer, checked.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return refused("cannot unpack its gzip data: out of memory");
    std::vector<std::uint8_t> text;
    std::uint8_t piece[65536];
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    for (;;) {
        z.next_out = piece;
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        text.insert(text.end(), piece, piece + (sizeof piece - z.avail_out));
        if (text.size() > LARGEST_DOCUMENT_FILE) {
            inflateEnd(&z);
            return refused("unpacks to more than " + std::to_string(LARGEST_DOCUMENT_FILE >> 20) +
                           " MB, larger than any document");
        }
        // gzip -c a b > ab makes one file of two members: each is read.
        if (result == Z_STREAM_END && z.avail_in > 0 && inflateReset(&z) == Z_OK) continue;
        if (result != Z_OK) break;
    }
    inflateEnd(&z);
    if (result == Z_STREAM_END) return text;
    if (result == Z_BUF_ERROR) return refused("its gzip data is cut short");
    return refused("its gzip data is damaged");
}

namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> magic, std::size_t at = 0) {
    if (bytes.size() < at + magic.size()) return false;
    std::size_t i = at;
    for (const std::uint8_t byte : magic)
        if (bytes[i++] != byte) return false;
    return true;
}

}  // namespace

std::string otherPacker(const std::vector<std::uint8_t>& bytes) {
    if (startsWith(bytes, {0xFD, '7', 'z', 'X', 'Z', 0x00})) return "xz";
    if (startsWith(bytes, {0x28, 0xB5, 0x2F, 0xFD})) return "zstd";
    // "BZh1" could begin a text: the magic of the first block (or of the end
    // of an empty stream) must follow the block size digit.
    if (startsWith(bytes, {'B', 'Z', 'h'}) && bytes.size() > 3 && bytes[3] >= '1' && bytes[3] <= '9' &&
        (startsWith(bytes, {0x31, 0x41, 0x59, 0x26, 0x53, 0x59}, 4) || startsWith(bytes, {0x17, 0x72, 0x45, 0x38, 0x50, 0x90}, 4)))
        return "bzip2";
    return {};
}

std::string packedElsewhere(const std::string& name, const std::string& packer) {
    const std::string unpacker =
        name == STANDARD_INPUT_NAME ? "... | " + packer + " -dc | selfdoc view -" : packer + " -dc " + name;
    return name + ": packed by " + packer + "; unpack it first (" + unpacker + ")";
}

std::string unpackedName(const std::string& name) {
    const std::string suffix = ".gz";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

}  // namespace app
