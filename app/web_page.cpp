/*
 * Renders a document image to a complete page in memory, then writes it out; a failure at either
 * stage becomes a message and an exit status.
 */
#include "app/web_page.hpp"

#include "app/cli.hpp"
#include "app/output_file.hpp"
#include "platform/web/page_file.hpp"

namespace app {
namespace {

// "docs/notes.txt" gives "notes".
std::string titleFor(const std::string& path) {
    if (path == STANDARD_STREAM_PATH) return "document";
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last suffix goes: "a.tar.gz" gives "a.tar", while ".profile" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "document" : name;
}

}  // namespace

int writeWebPage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
                 const std::string& sourcePath, const std::string& output) {
    if (!web::pageAvailable())
        return failWith("this selfdoc was built without the web page viewer (it needs clang, lld and binaryen)");
    const std::string page = web::pageFor(image, recordsOffset, titleFor(sourcePath));
    const documentfile::Status written = writePlainFile(output, {std::vector<std::uint8_t>(page.begin(), page.end())});
    if (!written.ok()) return failWith(outputName(output) + ": " + written.error());
    return 0;
}

}  // namespace app
