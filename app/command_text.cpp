// selfdoc text FILE: the plain text copy on standard output.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/plain_text.hpp"

namespace app {

int textCommand(const Arguments& arguments) {
    if (arguments.size() != 1) return usageError("text takes one document file");
    const LoadedDocument loaded = loadCheckedDocument(arguments[0]);
    if (!loaded.ok()) return failWith(loaded.error());
    const Document& document = loaded.value();
    if (!writeStdout(plainTextCopy(document.image, document.recordsOffset)))
        return failWith("cannot write the text to standard output");
    return 0;
}

}  // namespace app
