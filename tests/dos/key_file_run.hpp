#pragma once
// The Linux viewer on the emulated PC with standard input redirected from a
// key file: each key byte arrives as the program asks for input, an extended
// key's two bytes together, and the end of the file reads as Esc.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace keyfile {

struct Outcome {
    bool ended = false;
    int exitCode = -1;
    std::vector<std::uint8_t> stdoutBytes;
    std::map<std::string, std::vector<std::uint8_t>> files;  // what the program created
};

Outcome run(const std::vector<std::uint8_t>& image, std::size_t recordsOffset, const std::string& tail,
            const std::string& keys);

}  // namespace keyfile
