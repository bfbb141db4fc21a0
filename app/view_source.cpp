#include "app/view_source.hpp"

#include <utility>

#include "app/cli.hpp"
#include "app/output_file.hpp"
#include "app/overstrike.hpp"
#include "app/packed_text.hpp"
#include "builder/build_document.hpp"
#include "core/document/image_layout.hpp"

namespace app {

namespace {

// The text made into a document as `selfdoc build` makes one (its overstrikes
// already struck); the notes on replaced characters are left out, since the
// screen shows what became of them, but not the lines past the most a
// document holds, which it cannot show.
documentfile::LoadedDocument builtDocument(const std::string& name, const std::vector<std::uint8_t>& text, bool unpacked,
                             builder::BuildOptions options, std::string& note) {
    options.keepFirstLines = true;
    if (unpacked && options.format == builder::InputFormat::byName)
        options.format = builder::formatForName(unpackedName(name));
    const builder::BuildResult built = builder::buildDocument(text, name, options);
    if (!built.ok()) return built.failure();
    documentfile::Document document;
    document.form = documentfile::DocumentForm::selfDisplaying;
    document.image = built.value().image;
    document.recordsOffset = layout::NATIVE_RECORDS_OFFSET;
    if (built.value().firstLinesOnly)
        note = name + ": only its first " + std::to_string(layout::lineCountOf(document.image.data())) +
               " lines were shown; a document holds no more";
    return document;
}

}  // namespace

Viewable loadViewable(const std::string& path, builder::BuildOptions options) {
    documentfile::Result<std::vector<std::uint8_t>> bytes = readTextInput(path, "view", "man ls | selfdoc view -");
    if (!bytes.ok()) return Viewable(bytes.failure());
    const std::string name = inputName(path);
    if (const std::string packer = otherPacker(bytes.value()); !packer.empty())
        return Viewable(documentfile::refused(packedElsewhere(name, packer)));
    const bool packed = isGzipPacked(bytes.value());
    if (packed) {
        bytes = unpackGzip(bytes.value());
        if (!bytes.ok()) return Viewable(documentfile::refused(name + ": " + bytes.error()));
    }
    documentfile::LoadedDocument loaded = parseDocument(bytes.value());
    if (loaded.ok() || loaded.failure().kind != documentfile::Diagnostic::Kind::unrecognised)
        return Viewable(checkLoadedDocument(name, std::move(loaded)));
    Viewable viewable(documentfile::refused(""));
    viewable.madeFromText = true;
    viewable.document =
        builtDocument(name, withoutOverstrikes(std::move(bytes.value())), packed, std::move(options), viewable.note);
    return viewable;
}

}  // namespace app
