#pragma once
// Writing a generated document where the path leads, as cp does: a device,
// a named pipe or a socket in place; a file (a link's target) written whole
// beside it and then put in its place, so that a failure or a signal never
// leaves half a document behind, nor a temporary file.
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/result.hpp"
#include "app/system/system_files.hpp"

namespace app {

// The file name that stands for standard input or output, and the names
// they go by in messages.
constexpr const char* STANDARD_STREAM_PATH = "-";
constexpr const char* STANDARD_INPUT_NAME = "standard input";
constexpr const char* STANDARD_OUTPUT_NAME = "standard output";

// The name of an input or output in messages.
inline std::string inputName(const std::string& path) { return path == STANDARD_STREAM_PATH ? STANDARD_INPUT_NAME : path; }
inline std::string outputName(const std::string& path) { return path == STANDARD_STREAM_PATH ? STANDARD_OUTPUT_NAME : path; }

// Writes the parts one after the other as `path`: a new file has mode 0755
// less the umask, a file replaced keeps its own; "-" writes them to standard
// output, unless that is a terminal.
documentfile::Status writeExecutable(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts);
// The same with mode 0644 less the umask: a file this system does not run,
// such as a DOS program.
documentfile::Status writePlainFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts);

// Whether the path, its links followed, is a regular file: a name a system
// starts a program by, unlike a device or a pipe written in place.
bool isFileByName(const std::string& path);

// Refused when OUTPUT is a directory, or when writing it would replace the file it is made from (INPUT,
// which `inputIs` names: "the text file it is built from") or the running
// program: the rename would put the output in its place.
documentfile::Status outputConflict(const std::string& output, const std::string& input, const std::string& inputIs);

// The whole of a file. A named pipe is read once a program writes into it;
// when none has after a moment, `whileWaiting` is called first (to say so).
documentfile::Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path, void (*whileWaiting)(const std::string& path) = nullptr);
// The whole of the file `path`, or of standard input for "-", which must not
// be the terminal: the refusal then shows how `command` takes a piped text,
// with `pipedExample`. A failure begins with the input's name.
documentfile::Result<std::vector<std::uint8_t>> readTextInput(const std::string& path, const std::string& command,
                                                const std::string& pipedExample);
// All that can be read from `stream` (a pipe, say) until its end. Both refuse
// more than LARGEST_DOCUMENT_FILE (app/document_file.hpp) rather than read on
// and on: a text that large could not be a document either.
documentfile::Result<std::vector<std::uint8_t>> readWholeStream(const sysfiles::File& stream);

}  // namespace app
