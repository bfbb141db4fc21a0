#pragma once
// A document image made from a text and the header settings, with every
// guarantee the viewer relies on: what `selfdoc build` and the demo share.
#include <cstdint>
#include <string>
#include <vector>

#include "app/image_encoder.hpp"
#include "app/text_document.hpp"

namespace app {

struct BuildSettings {
    layout::ImageHeader header;  // the defaults: 1Bh, 4Fh, (1Eh E0h) (1Fh E1h) (1Ch E2h), README.TXT
    TextEncoding encoding = TextEncoding::utf8;
};

struct BuiltImage {
    bool ok = false;
    std::vector<std::uint8_t> image;  // records at image offset 2Ah
    std::string error;                // one line when not ok
    bool located = false;             // error begins with FILE:LINE:COLUMN
};

// Settings first (the copy file name, the toggle codes), then the text.
BuiltImage buildImage(const std::string& textName, const std::vector<std::uint8_t>& text,
                      const BuildSettings& settings);

}  // namespace app
