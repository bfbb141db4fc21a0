#include "app/cli.hpp"

#include <cstdio>
#include <utility>

#include "documentfile/image_check.hpp"
#include "app/output_file.hpp"
#include "app/system/system_files.hpp"

namespace app {

int failWith(const std::string& message) {
    std::fprintf(stderr, "selfdoc: %s\n", message.c_str());
    return EXIT_FAILED;
}

int failWith(const Diagnostic& failure) {
    if (failure.kind != Diagnostic::Kind::located) return failWith(failure.message);
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return EXIT_FAILED;
}

void noteWaitingForWriter(const std::string& path) {
    std::fprintf(stderr, "selfdoc: %s: a named pipe; waiting for a program to write into it (Ctrl-C gives up)\n",
                 path.c_str());
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "selfdoc: %s\nTry 'selfdoc --help' for the commands.\n", message.c_str());
    return EXIT_BAD_USAGE;
}

int usageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "selfdoc %s: %s\nTry 'selfdoc %s --help' for its usage.\n", command.c_str(), message.c_str(),
                 command.c_str());
    return EXIT_BAD_USAGE;
}

int showHelp(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

LoadedDocument loadCheckedDocument(const std::string& path) {
    return checkLoadedDocument(inputName(path), loadDocumentFile(path));
}

LoadedDocument checkLoadedDocument(const std::string& name, LoadedDocument loaded) {
    if (!loaded.ok()) return Diagnostic{name + ": " + loaded.error(), loaded.failure().kind};
    const Status check = checkImage(loaded.value().image, loaded.value().recordsOffset);
    if (!check.ok()) return refused(name + ": " + check.error());
    return loaded;
}

std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (const std::string& argument : arguments) tail += " " + argument;
    return tail;
}

bool writeStdout(const std::vector<std::uint8_t>& bytes) {
    return sysfiles::File::standardOutput().writeAll(bytes.data(), bytes.size()).ok();
}

bool writeStdout(const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return sysfiles::File::standardOutput().writeAll(data, bytes.size()).ok();
}

}  // namespace app
