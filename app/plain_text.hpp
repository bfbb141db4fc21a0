#pragma once
// The plain text of a checked image, in two forms:
//  - the text copy, as the viewer's Alt-F writes it: every line tab-expanded
//    (8 blanks a tab) and followed by CR LF; toggle codes and section markers
//    stay as they are, in code page 437;
//  - the readable text (`selfdoc text`), as a Linux tool reads text: what the
//    viewer shows of each line, tabs as 8 blanks, in UTF-8, ended by LF; the
//    three toggle codes and the section marks 00h and FFh are left out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

std::vector<std::uint8_t> plainTextCopy(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

std::string readableText(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

}  // namespace app
