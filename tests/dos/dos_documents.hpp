#pragma once
// Documents for the DOS tests.
#include <algorithm>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "platform/dos/viewer_binary.hpp"

namespace dosdocs {

// Lines that fill the segment to its last byte: the records end where the
// viewer's uninitialised data begins.
inline std::vector<std::string> largestLines() {
    const std::size_t room = dosprogram::imageLimit() - dosviewer::binarySize;
    std::vector<std::string> lines;
    for (std::size_t used = 0; used < room;) {
        std::string line = "L" + std::to_string(lines.size()) + " ";
        const std::size_t length = std::min<std::size_t>(128, room - used - 1);
        line.resize(length, static_cast<char>('a' + lines.size() % 26));
        lines.push_back(line);
        used += 1 + length;
    }
    return lines;
}

}  // namespace dosdocs
