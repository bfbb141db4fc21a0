#pragma once
// A whole file as bytes and bytes as a whole file, for the files handed to
// DOSBox or to a viewer process and read back from them. Inline, and no part
// of the hosts' library: the document's viewer program has no use for streams.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace filebytes {

// Empty when the file cannot be read.
inline std::vector<std::uint8_t> read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Creates or replaces the file.
inline void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace filebytes
