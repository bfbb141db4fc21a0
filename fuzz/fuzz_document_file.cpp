// Arbitrary bytes as a document file: our trailer form, a DOS program file or a web page.
// The loader and the image check must never crash or read outside the file,
// every image the check passes must really keep the viewer's invariants, and
// the viewer must then show, search, print and copy it without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/document_file.hpp"
#include "documentfile/image_check.hpp"
#include "documentfile/page_document.hpp"
#include "app/plain_text.hpp"
#include "platform/host/script/run.hpp"

namespace {

// The invariants, counted again independently of the check: a header, a line
// count of at least 1, exactly that many records filling the image to its end,
// none expanding past 128 bytes, a copy file name ended within 11 bytes.
// Returns the size of the text copy those records make.
std::size_t keepsInvariants(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    if (recordsOffset < 0x2A || recordsOffset > image.size()) std::abort();
    bool nameEnds = false;
    for (std::size_t i = 0x1F; i < 0x2A; ++i) nameEnds = nameEnds || image[i] == 0;
    if (!nameEnds) std::abort();
    const std::size_t lines = image[3] | (image[4] << 8);
    if (lines == 0) std::abort();
    std::size_t at = recordsOffset;
    std::size_t copySize = 0;
    for (std::size_t n = 0; n < lines; ++n) {
        if (at >= image.size()) std::abort();
        const std::size_t length = image[at++];
        if (length > image.size() - at) std::abort();
        std::size_t expanded = 0;
        for (std::size_t i = 0; i < length; ++i) expanded += image[at + i] == 0x09 ? 8 : 1;
        if (expanded > 128) std::abort();
        copySize += expanded + 2;
        at += length;
    }
    if (at != image.size()) std::abort();
    return copySize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    if (app::executableLength(file) > file.size()) std::abort();

    const documentfile::LoadedDocument loaded = app::parseDocument(file);
    if (!loaded.ok()) {
        if (loaded.error().empty() || loaded.error().find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t>& image = loaded.value().image;
    // A page's image is unpacked, to no more than the largest image; every
    // other form's image is a part of the file.
    const std::size_t largest =
        loaded.value().form == documentfile::DocumentForm::webPage ? documentfile::LARGEST_PAGE_IMAGE : file.size();
    if (image.size() > largest) std::abort();
    const documentfile::Status check = documentfile::checkImage(image, loaded.value().recordsOffset);
    if (!check.ok()) {
        if (check.error().empty() || check.error().find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const std::size_t copySize = keepsInvariants(image, loaded.value().recordsOffset);
    if (app::plainTextCopy(image, loaded.value().recordsOffset).size() != copySize) std::abort();

    // Every record drawn, searched and printed: End and Home page through the
    // ends, the section jumps and a find walk all records, Alt-H prints them.
    script::RunOptions options;
    const script::RunResult run = script::runDocument(
        image, options, {"End", "PgUp", "F2", "F3", "'f'", "'zq'", "Enter", "Alt-H", "'y'", "Home", "Esc"},
        loaded.value().recordsOffset);
    if (!run.ended || run.exitCode != 0 || run.droppedVramWrites != 0) std::abort();
    if (run.printerBytes.size() != copySize) std::abort();
    return 0;
}
