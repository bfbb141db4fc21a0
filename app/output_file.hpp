#pragma once
// Writing a generated document: into a temporary file beside the target,
// then renamed over it, so a failure never leaves half a document behind.
#include <cstdint>
#include <string>
#include <vector>

#include "app/result.hpp"
#include "app/system/system_files.hpp"

namespace app {

// Writes the parts one after the other as `path`, mode 0755 less the umask.
Status writeExecutable(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts);
// The same with mode 0644 less the umask: a file this system does not run,
// such as a DOS program.
Status writePlainFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts);

// Refused when OUTPUT is a directory, or when writing it would replace the file it is made from (INPUT,
// which `inputIs` names: "the text file it is built from") or the running
// program: the rename would put the output in its place.
Status outputConflict(const std::string& output, const std::string& input, const std::string& inputIs);

// The whole of a file. A named pipe is read once a program writes into it;
// when none has after a moment, `whileWaiting` is called first (to say so).
Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path, void (*whileWaiting)(const std::string& path) = nullptr);
// All that can be read from `stream` (a pipe, say) until its end. Both refuse
// more than LARGEST_DOCUMENT_FILE (app/document_file.hpp) rather than read on
// and on: a text that large could not be a document either.
Result<std::vector<std::uint8_t>> readWholeStream(const sysfiles::File& stream);

}  // namespace app
