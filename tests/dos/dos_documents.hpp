#pragma once
// Documents for the DOS tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "platform/dos/viewer_binary.hpp"
#include "tests/support/documents.hpp"

namespace dosdocs {

// 70 lines with what the viewers must draw alike: tabs, the three colour
// runs, a word to find twice, a line past the screen's width, section marks,
// box characters, a form feed and an empty line.
inline std::vector<std::string> sampleLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 70; ++i) lines.push_back("line " + std::to_string(i) + " of the document");
    lines[3] = "\tTabs\tand \xE0yellow\xE0, \xE1white\xE1 and \xE2red\xE2 runs";
    lines[12] = "A TREASURE lies here";
    lines[30] = std::string(20, 'x') + "\t\t" + std::string(70, 'y');
    lines[40] = std::string(1, '\0') + " Registration: the second treasure";
    lines[55] = "\xFF Vendor section";
    lines[60] = "Box \xC9\xCD\xBB and a form feed \x0C";
    lines[61] = "";
    return lines;
}

inline const std::vector<std::uint8_t>& sampleImage() {
    static const std::vector<std::uint8_t> image = testdoc::image(sampleLines());
    return image;
}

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

inline const std::vector<std::uint8_t>& largestImage() {
    static const std::vector<std::uint8_t> image = testdoc::image(largestLines());
    return image;
}

}  // namespace dosdocs
