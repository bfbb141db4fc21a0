/*
 * Plays the key script into the machine and keeps what comes out. Each wait for input hands the
 * next arrival to deliver until the script is used up. Console and printer bytes collect in
 * memory, while files go to disk through the file table and are read back by files(). Time is a
 * counter that moves without any real sleeping.
 */
#include "platform/host/script/script_host.hpp"

#include "platform/host/file_bytes.hpp"

#include <iterator>
#include <utility>


namespace script {

ScriptHost::ScriptHost(std::vector<Arrival> arrivals, std::string dir, dosfiles::CopyForm form,
                       const cp437::ToggleCodes& toggles, bool printerFails)
    : arrivals_(std::move(arrivals)), printerFails_(printerFails), fileTable_(std::move(dir), form, toggles) {}

bool ScriptHost::waitForInput(pc::Machine& machine) {
    // The snapshot is taken before the arrival is delivered, so it shows the screen the keys
    // answer to. The final wait, with no arrival left, is recorded too.
    if (waits_ != nullptr) {
        const pc::ScreenSnapshot screen = machine.snapshot();
        waits_->push_back(WaitSnapshot{cursorOf(screen), screen.border, screen.blink,
                                       std::vector<std::uint8_t>(std::begin(screen.cells), std::end(screen.cells)),
                                       stdout_.size(), printer_.size()});
    }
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

bool ScriptHost::createNewFile(const char* name, int& hostHandle) {
    if (!fileTable_.create(name, hostHandle)) return false;
    // Kept after the table has accepted the name, so files() does not look for one it refused.
    created_.push_back(name);
    return true;
}

bool ScriptHost::writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                           std::uint16_t& written) {
    const dosfiles::WriteResult result = fileTable_.write(hostHandle, bytes, n);
    written = static_cast<std::uint16_t>(result.stored);
    return !result.failed;
}

void ScriptHost::closeFile(int hostHandle) { fileTable_.close(hostHandle); }

void ScriptHost::sleepUntilMicros(std::uint64_t when) {
    // A time already past leaves the clock alone, so it never runs backwards: at 500, a wait until
    // 300 stays at 500.
    if (when > clock_) clock_ = when;
}

std::map<std::string, std::vector<std::uint8_t>> ScriptHost::files() const {
    // The bytes as they landed: the program's, or their readable form.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const std::string& name : created_) files[name] = filebytes::read(fileTable_.dir() + "/" + name);
    return files;
}

}  // namespace script
