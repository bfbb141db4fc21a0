#include "platform/host/script/script_host.hpp"

#include <unistd.h>

#include <utility>

#include "platform/host/dos_files.hpp"

namespace script {

ScriptHost::ScriptHost(std::vector<Arrival> arrivals, std::string dir, bool printerFails)
    : arrivals_(std::move(arrivals)), dir_(std::move(dir)), printerFails_(printerFails) {}

ScriptHost::~ScriptHost() {
    // A run that stopped while a file was open leaves it as far as it got.
    for (const OpenFile& file : open_) {
        if (file.fd >= 0) close(file.fd);
    }
}

bool ScriptHost::waitForInput(pc::Machine& machine) {
    if (next_ == arrivals_.size()) return false;
    deliver(arrivals_[next_++], machine);
    return true;
}

void ScriptHost::consoleWritten(const std::uint8_t* bytes, std::size_t n) {
    stdout_.insert(stdout_.end(), bytes, bytes + n);
}

bool ScriptHost::printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) {
    if (printerFails_) {
        written = 0;
        return false;
    }
    printer_.insert(printer_.end(), bytes, bytes + n);
    written = n;
    return true;
}

bool ScriptHost::createFile(const char* name, int& hostHandle) {
    std::string error;
    std::uint16_t dosError = 0;
    const int fd = dosfiles::createInDirectory(dir_, name, error, &dosError);
    if (fd < 0) {
        hostHandle = dosError;
        return false;
    }
    files_[name].clear();  // created anew, or emptied
    open_.push_back(OpenFile{fd, name});
    hostHandle = static_cast<int>(open_.size()) - 1;
    return true;
}

bool ScriptHost::writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                           std::uint16_t& written) {
    written = 0;
    if (hostHandle < 0 || static_cast<std::size_t>(hostHandle) >= open_.size()) return false;
    const OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    if (file.fd < 0) return false;
    const dosfiles::WriteResult result = dosfiles::writeBytes(file.fd, bytes, n);
    std::vector<std::uint8_t>& content = files_[file.name];
    content.insert(content.end(), bytes, bytes + result.stored);
    written = static_cast<std::uint16_t>(result.stored);
    return !result.failed;
}

void ScriptHost::closeFile(int hostHandle) {
    if (hostHandle < 0 || static_cast<std::size_t>(hostHandle) >= open_.size()) return;
    OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
}

void ScriptHost::sleepUntilMicros(std::uint64_t when) {
    if (when > clock_) clock_ = when;
}

}  // namespace script
