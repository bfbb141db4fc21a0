/*
 * The messages, exit statuses and checked loading that the commands share. The failure helpers
 * print through tell and return the exit status, so a command can report and leave in one return
 * statement. Loading goes through checkLoadedDocument, which turns a failed image check into the
 * same kind of result as a failed load, so a caller tests one result only.
 */
#include "app/cli.hpp"

#include <cstdio>
#include <utility>

#include "documentfile/image_check.hpp"
#include "app/messages.hpp"
#include "app/output_file.hpp"
#include "app/system/system_files.hpp"

namespace app {

int failWith(const std::string& message) {
    tell("selfdoc: " + message);
    return EXIT_FAILED;
}

int failWith(const documentfile::Diagnostic& failure) {
    // A located diagnostic already begins with its own place, so only the other kinds get the
    // "selfdoc: " prefix.
    if (failure.kind != documentfile::Diagnostic::Kind::located) return failWith(failure.message);
    tell(failure.message);
    return EXIT_FAILED;
}

void noteWaitingForWriter(const std::string& path) {
    tell("selfdoc: " + path + ": a named pipe; waiting for a program to write into it (Ctrl-C gives up)");
}

int usageError(const std::string& message) {
    tell("selfdoc: " + message);
    tell("Try 'selfdoc --help' for the commands.");
    return EXIT_BAD_USAGE;
}

int usageError(const std::string& command, const std::string& message) {
    tell("selfdoc " + command + ": " + message);
    tell("Try 'selfdoc " + command + " --help' for its usage.");
    return EXIT_BAD_USAGE;
}

int showHelp(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

documentfile::LoadedDocument loadCheckedDocument(const std::string& path) {
    return checkLoadedDocument(inputName(path), loadDocumentFile(path));
}

documentfile::LoadedDocument checkLoadedDocument(const std::string& name, documentfile::LoadedDocument loaded) {
    // The kind is carried over with the longer message, so failWith can still tell a located
    // failure from a plain one.
    if (!loaded.ok()) return documentfile::Diagnostic{name + ": " + loaded.error(), loaded.failure().kind};
    const documentfile::Status check = documentfile::checkImage(loaded.value().image, loaded.value().recordsOffset);
    if (!check.ok()) return documentfile::refused(name + ": " + check.error());
    return loaded;
}

std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    // The blank goes before each argument, the first too: "/p" gives " /p", and no arguments give
    // an empty tail.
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
