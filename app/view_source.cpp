#include "app/view_source.hpp"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "app/cli.hpp"
#include "app/output_file.hpp"
#include "builder/build_document.hpp"
#include "document/image_layout.hpp"

namespace app {

namespace {

bool readViewed(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (path != "-") {
        if (readWholeFile(path, bytes, error)) return true;
        failWith(path + ": " + error);
        return false;
    }
    if (isatty(STDIN_FILENO)) {
        failWith("view -: standard input is the terminal; pipe a text into it, as in: man ls | selfdoc view -");
        return false;
    }
    if (readWholeStream(STDIN_FILENO, bytes, error)) return true;
    failWith(std::string(STANDARD_INPUT_NAME) + ": " + error);
    return false;
}

// The text made into a document as `selfdoc build` makes one; the notes on
// replaced characters are left out, since the screen shows what became of them.
bool builtDocument(const std::string& name, const std::vector<std::uint8_t>& text, Document& document) {
    const builder::BuildResult built = builder::buildDocument(text, name);
    if (!built.ok) {
        if (built.located) {
            std::fprintf(stderr, "%s\n", built.error.c_str());
        } else {
            failWith(built.error);
        }
        return false;
    }
    document.form = DocumentForm::selfDisplaying;
    document.image = built.image;
    document.recordsOffset = layout::NATIVE_RECORDS_OFFSET;
    return true;
}

}  // namespace

bool loadViewable(const std::string& path, Document& document) {
    std::vector<std::uint8_t> bytes;
    if (!readViewed(path, bytes)) return false;
    const std::string name = path == "-" ? STANDARD_INPUT_NAME : path;
    LoadedDocument loaded = parseDocument(bytes);
    if (loaded.ok || loaded.recognised) return checkLoadedDocument(name, std::move(loaded), document);
    return builtDocument(name, bytes, document);
}

}  // namespace app
