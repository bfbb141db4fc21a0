#pragma once
// A text packed by gzip, as Debian keeps changelogs and long documentation:
// `build` and `view` unpack it and go on with the text it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/result.hpp"

namespace app {

// Whether the bytes begin as a gzip file does.
bool isGzipPacked(const std::vector<std::uint8_t>& bytes);

// The text inside, every member of it; refused when damaged or cut short, or
// when it unpacks to more than LARGEST_DOCUMENT_FILE.
documentfile::Result<std::vector<std::uint8_t>> unpackGzip(const std::vector<std::uint8_t>& bytes);

// The program that packed the bytes when it is one whose packing selfdoc
// leaves to it ("xz", "bzip2", "zstd"), so that the refusal can name it;
// else empty.
std::string otherPacker(const std::vector<std::uint8_t>& bytes);

// The refusal of such a text: "NAME: packed by xz; unpack it first (xz -dc NAME)",
// or the same for standard input, which a pipe unpacks.
std::string packedElsewhere(const std::string& name, const std::string& packer,
                            const std::string& pipedInto = "selfdoc view -");

// The name the text had before gzip ("NEWS.md" for "NEWS.md.gz"), which
// says its format; a name without ".gz" as it is.
std::string unpackedName(const std::string& name);

}  // namespace app
