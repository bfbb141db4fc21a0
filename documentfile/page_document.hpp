#pragma once
// The document inside a web page that selfdoc wrote (build --html, selfdoc
// html): the image is the text of the element
//   <script type="application/octet-stream" id="document-image"
//           data-records="N" data-encoding="gzip|raw">BASE64</script>
// base64 of the image's gzip form (or of the image itself, "raw").
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documentfile/document.hpp"
#include "core/document/image_layout.hpp"

namespace documentfile {

// Where a page's image element opens; a file without it is no page of ours.
inline constexpr std::string_view PAGE_IMAGE_ELEMENT =
    "<script type=\"application/octet-stream\" id=\"document-image\"";

// No image is larger: a header and 65535 records of 255 bytes each.
constexpr std::size_t LARGEST_PAGE_IMAGE =
    layout::NATIVE_RECORDS_OFFSET + std::size_t{layout::LINE_COUNT_LARGEST} * (1 + layout::RECORD_LONGEST);

// True when the file's first bytes are those of an HTML file, so that it is
// worth reading whole for the element.
bool looksLikePage(const std::uint8_t* start, std::size_t n);

// The document in a page: unrecognised when the file holds no image element,
// refused when the element is there but cut short, damaged or too large.
LoadedDocument parsePageDocument(std::string_view page);

}  // namespace documentfile
