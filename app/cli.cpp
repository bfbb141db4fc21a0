#include "app/cli.hpp"

#include "app/output_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "app/image_check.hpp"

namespace app {

int failWith(const std::string& message) {
    std::fprintf(stderr, "selfdoc: %s\n", message.c_str());
    return EXIT_FAILED;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "selfdoc: %s\nTry 'selfdoc --help' for the commands.\n", message.c_str());
    return EXIT_BAD_USAGE;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

int showHelp(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

bool loadCheckedDocument(const std::string& path, Document& document) {
    LoadedDocument loaded = loadDocumentFile(path);
    if (!loaded.ok) {
        failWith(path + ": " + loaded.error);
        return false;
    }
    const ImageCheck check = checkImage(loaded.document.image, loaded.document.recordsOffset);
    if (!check.passed) {
        failWith(path + ": " + check.problem);
        return false;
    }
    document = std::move(loaded.document);
    return true;
}

bool parseHexByte(const std::string& text, std::uint8_t& byte) {
    std::string digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
    if (digits.empty() || digits.size() > 2) return false;
    unsigned value = 0;
    for (char c : digits) {
        value <<= 4;
        if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
        else return false;
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (const std::string& argument : arguments) tail += " " + argument;
    return tail;
}

bool writeStdout(const std::vector<std::uint8_t>& bytes) {
    return writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

bool writeStdout(const std::string& bytes) {
    return writeAll(STDOUT_FILENO, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace app
