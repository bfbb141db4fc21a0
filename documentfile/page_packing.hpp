#pragma once
// How a page carries bytes: base64 in the page's text, and the document
// image gzip-packed, which the page unpacks with the browser's own
// DecompressionStream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace documentfile {

std::string base64(const std::uint8_t* bytes, std::size_t n);

// The gzip form of the bytes (empty if zlib fails): a text's image is a
// third of its size or less.
std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& bytes);

}  // namespace documentfile
