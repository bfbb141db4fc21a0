#pragma once
// What `selfdoc view` shows: a document file (ours or a DOS program file), or
// any text or Markdown file, or standard input ("-"), built in memory with the
// builder's defaults. Nothing is written.
#include <string>
#include <utility>

#include "app/document_file.hpp"
#include "app/output_file.hpp"
#include "builder/build_options.hpp"

namespace app {

struct Viewable {
    Viewable(documentfile::LoadedDocument loaded) : document(std::move(loaded)) {}

    documentfile::LoadedDocument document;
    bool madeFromText = false;  // a text built in memory, not a document file
    std::string note;           // for standard error once the terminal is back
};

// Loads `path` ("-": standard input) as a document ready to show; a text is
// built with `options` (its format by its name unless they give one). A text
// of more lines than a document holds shows its first ones, and the note says so.
Viewable loadViewable(const std::string& path, builder::BuildOptions options);

}  // namespace app
