#pragma once
// Where two byte strings part, and the bytes there in hex: what a failing
// comparison of two machines' or two viewers' output shows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bytediff {

// The length of the start the two have in common.
inline std::size_t firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return at;
}

// From 8 bytes before `at` to 16 after it.
inline std::string hexAround(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::string s;
    for (std::size_t i = at < 8 ? 0 : at - 8; i < b.size() && i < at + 16; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b[i]);
        s += hex;
    }
    return s;
}

}  // namespace bytediff
