#pragma once
// What `selfdoc view` shows: a document file (ours or a DOS program file), or
// any text or Markdown file, or standard input ("-"), built in memory with the
// builder's defaults. Nothing is written.
#include <string>

#include "app/document_file.hpp"
#include "app/output_file.hpp"

namespace app {

// Loads `path` ("-": standard input) as a document ready to show. A text of
// more lines than a document holds shows its first ones, and `note` says so,
// for standard error once the terminal is back.
LoadedDocument loadViewable(const std::string& path, std::string& note);

}  // namespace app
