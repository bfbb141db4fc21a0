/*
 * Tells packed text by its leading bytes, then either unpacks it (gzip) or words a refusal that
 * names the program to unpack it with (xz, zstd, bzip2). The functions share no state: what
 * otherPacker returns serves as the `packer` of packedElsewhere, while unpackedName goes by the
 * name alone and does not look at the bytes.
 */
#include "app/packed_text.hpp"

#include <initializer_list>
#include <utility>

#include "app/document_file.hpp"
#include "documentfile/gzip_data.hpp"
#include "app/messages.hpp"
#include "app/view_source.hpp"

namespace app {

bool isGzipPacked(const std::vector<std::uint8_t>& bytes) {
    // The magic 1F 8B and the one method gzip has, deflate (8).
    return bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B && bytes[2] == 8;
}

documentfile::Result<std::vector<std::uint8_t>> unpackGzip(const std::vector<std::uint8_t>& bytes) {
    documentfile::GzipUnpacked unpacked = documentfile::unpackGzipData(bytes, documentfile::LARGEST_DOCUMENT_FILE, true);
    switch (unpacked.outcome) {
    case documentfile::GzipOutcome::whole: return std::move(unpacked.bytes);
    case documentfile::GzipOutcome::noMemory: return documentfile::refused("cannot unpack its gzip data: out of memory");
    // The shift turns bytes into whole MB, rounded down: 67108864 >> 20 is 64.
    case documentfile::GzipOutcome::tooLarge:
        return documentfile::refused("unpacks to more than " + std::to_string(documentfile::LARGEST_DOCUMENT_FILE >> 20) +
                       " MB, larger than any document");
    case documentfile::GzipOutcome::cutShort: return documentfile::refused("its gzip data is cut short");
    // These two leave the switch for the refusal below it, as would an outcome no case lists.
    case documentfile::GzipOutcome::damaged:
    case documentfile::GzipOutcome::trailing: break;
    }
    return documentfile::refused("its gzip data is damaged");
}

namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> magic, std::size_t at = 0) {
    // Checked first, so that the loop stays inside the bytes: six magic bytes at offset 4 need at
    // least 10.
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

std::string packedElsewhere(const std::string& name, const std::string& packer, const std::string& pipedInto) {
    // Standard input is known by its name in messages, not by "-", so `name` has to come as
    // inputName gives it. Only the command quotes the name for the shell.
    const std::string unpacker =
        name == STANDARD_INPUT_NAME ? "... | " + packer + " -dc | " + pipedInto : packer + " -dc " + shellWord(name);
    return name + ": packed by " + packer + "; unpack it first (" + unpacker + ")";
}

std::string unpackedName(const std::string& name) {
    const std::string suffix = ".gz";
    // Longer than the suffix, not equal: a file called just ".gz" keeps its name rather than end
    // up with none. One ending goes at a time, "a.gz.gz" giving "a.gz".
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

}  // namespace app
