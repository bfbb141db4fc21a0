// Arbitrary bytes as a text for the builder, in every format, with the first
// byte choosing the format, the width and wrapping. The builder must never
// crash, and every image it makes must keep what the viewer relies on: every
// record at most 128 expanded bytes, no row wider than the width while
// wrapping is on nor than the screen while it is off, and in the text format
// no toggle code in any record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "documentfile/image_check.hpp"
#include "builder/build_document.hpp"
#include "builder/input_formats.hpp"

namespace {

void check(const builder::BuildResult& built, const builder::BuildOptions& options) {
    if (!built.ok()) {
        if (built.error().empty()) std::abort();
        return;
    }
    const std::vector<std::uint8_t>& image = built.value().image;
    if (!documentfile::checkImage(image, 0x2A).ok()) std::abort();
    const std::uint8_t codes[3] = {image[0x08], image[0x0A], image[0x0C]};
    for (std::size_t at = 0x2A; at < image.size(); at += 1 + image[at]) {
        const std::uint8_t* record = image.data() + at + 1;
        const std::size_t length = image[at];
        const std::size_t expanded = documentfile::expandedLength(record, length);
        if (expanded > 128) std::abort();
        if (options.format == builder::InputFormat::raw) continue;
        // Rows count their toggle codes and marks as columns, and hold no tab.
        if (expanded > (options.wrap ? options.width : builder::SCREEN_WIDTH)) std::abort();
        if (options.format != builder::InputFormat::text) continue;
        for (std::size_t i = 0; i < length; ++i)
            for (std::uint8_t code : codes)
                if (record[i] == code) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    builder::BuildOptions options;
    const std::span<const builder::InputFormatSpec> formats = builder::inputFormats();
    const builder::InputFormatSpec& format = formats[choice % formats.size()];
    options.format = format.format;
    options.wrap = (choice & 0x04) == 0;
    options.width = (choice & 0x08) ? 20 + (choice >> 4) * 4 : 80;
    options.cp437 = (choice & 0x10) != 0 && (format.options & builder::takesCp437);
    const builder::BuildResult built = builder::buildDocument({data + 1, size - 1}, "fuzz.txt", options);
    check(built, options);
    return 0;
}
