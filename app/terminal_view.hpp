#pragma once
// Showing a checked document to a person, in the terminal this process runs in.
#include <string>

#include "app/document_file.hpp"

namespace app {

// `tail` is the DOS command tail (" /s", or empty); `name` names the document
// in the window title; `keysFromTerminal` reads the keys from the terminal
// even when standard input is no terminal. Returns the exit status.
int showInTerminal(const documentfile::Document& document, const std::string& tail, const std::string& name,
                   bool keysFromTerminal = false);

}  // namespace app
