/*
 * Runs the viewer on an emulated PC whose keyboard is fed from a string of key bytes, and collects
 * standard output and created files in memory. The host supplies one key at each wait and writes
 * into the same Outcome that run returns, to which the ending and exit code are added last.
 */
#include "tests/dos/key_file_run.hpp"

#include "platform/pc/machine.hpp"
#include "viewer/viewer.hpp"

namespace keyfile {

namespace {

constexpr int MOST_ESCAPES_AT_END = 16;  // more than any prompt needs to end the viewer

class KeyFileHost : public pc::Host {
public:
    KeyFileHost(const std::string& keys, Outcome& outcome) : keys_(keys), outcome_(outcome) {}

    bool waitForInput(pc::Machine& machine) override {
        if (next_ < keys_.size()) {
            const auto byte = static_cast<std::uint8_t>(keys_[next_++]);
            // A zero byte introduces an extended key: 00h 51h is typed as the one key 51h. A zero
            // that ends the string has no partner and is typed as it is.
            if (byte == 0 && next_ < keys_.size()) {
                machine.typeExtendedKey(static_cast<std::uint8_t>(keys_[next_++]));
            } else {
                machine.typeKey(byte);
            }
            return true;
        }
        // After the keys, Esc is typed at up to 16 waits; the seventeenth returns false, so a
        // viewer that keeps asking cannot loop forever.
        if (escapes_++ == MOST_ESCAPES_AT_END) return false;
        machine.typeKey(0x1B);
        return true;
    }

    void consoleWritten(const std::uint8_t* bytes, std::size_t n) override {
        outcome_.stdoutBytes.insert(outcome_.stdoutBytes.end(), bytes, bytes + n);
    }

    bool createFile(const char* name, int& hostHandle) override {
        names_.push_back(name);
        // Creating a name again empties its earlier contents, as DOS does.
        outcome_.files[name].clear();
        // The handle is the name's index, so names_ may only grow while handles are in use.
        hostHandle = static_cast<int>(names_.size() - 1);
        return true;
    }

    bool writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override {
        auto& file = outcome_.files[names_[static_cast<std::size_t>(hostHandle)]];
        file.insert(file.end(), bytes, bytes + n);
        written = n;
        return true;
    }

    void closeFile(int) override {}

    // A printer that takes everything, as DOSBox's does.
    bool printerWrite(const std::uint8_t*, std::uint16_t n, std::uint16_t& written) override {
        // The bytes are dropped, but the full count is reported as written.
        written = n;
        return true;
    }
    void sleepUntilMicros(std::uint64_t) override {}

private:
    // Held by reference, so the key string and the Outcome must outlive the host.
    const std::string& keys_;
    Outcome& outcome_;
    std::size_t next_ = 0;
    int escapes_ = 0;
    std::vector<std::string> names_;
};

}  // namespace

Outcome run(const std::vector<std::uint8_t>& image, std::size_t recordsOffset, const std::string& tail,
            const std::string& keys) {
    Outcome outcome;
    pc::Machine machine;
    machine.setImage(image.data(), image.size(), recordsOffset);
    machine.setCommandTail(tail);
    KeyFileHost host(keys, outcome);
    const pc::RunOutcome ran = pc::runProgram(machine, host, runViewer);
    outcome.ended = ran.ended;
    outcome.exitCode = ran.exitCode;
    return outcome;
}

}  // namespace keyfile
