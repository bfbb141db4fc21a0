#pragma once
// What the commands of the `selfdoc` tool share: messages, exit statuses and
// loading a document that has passed its checks.
#include <cstdint>
#include <string>
#include <vector>

#include "app/document_file.hpp"
#include "documentfile/result.hpp"

namespace app {

constexpr int EXIT_FAILED = 1;     // the command could not do its work
constexpr int EXIT_BAD_USAGE = 2;  // the command line is wrong

// "selfdoc: message" on stderr; returns EXIT_FAILED.
int failWith(const std::string& message);
// The same for a step's diagnostic; one that names its own place
// (FILE:LINE:COLUMN) stands alone, without "selfdoc: ".
int failWith(const documentfile::Diagnostic& failure);
// The message and a pointer to --help on stderr; returns EXIT_BAD_USAGE.
int usageError(const std::string& message);
// The same for a command's own line: "selfdoc COMMAND: message" and a
// pointer to that command's --help.
int usageError(const std::string& command, const std::string& message);

// Tells on stderr that PATH is a named pipe no program has written into yet.
void noteWaitingForWriter(const std::string& path);

// The one switch a document takes, as every help text that mentions it shows it.
constexpr const char* DOCUMENT_SWITCHES =
    "  /s  draw through standard output   /c  wait for the CGA retrace\n"
    "  /p  page by page, no commands      /h  print the document without showing it\n";

// Writes a command's help text to standard output; returns 0.
int showHelp(const std::string& text);

// Loads FILE and checks its image; a failure says why as "FILE: ...".
documentfile::LoadedDocument loadCheckedDocument(const std::string& path);
// The same for a document already loaded (or not) from what `name` holds.
documentfile::LoadedDocument checkLoadedDocument(const std::string& name, documentfile::LoadedDocument loaded);

// The DOS command tail of a program started with these arguments: each one
// after a blank, as DOS keeps what follows the program name.
std::string commandTail(const std::vector<std::string>& arguments);

// Writes all bytes to standard output; false when they do not all go.
bool writeStdout(const std::vector<std::uint8_t>& bytes);
bool writeStdout(const std::string& bytes);

}  // namespace app
