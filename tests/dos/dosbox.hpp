#pragma once
// DOSBox as a test machine: a private, headless DOSBox that mounts a fresh
// directory as drive C:, runs a batch of DOS commands there and quits.
#include <cstdint>
#include <string>
#include <vector>

namespace dosbox {

// Empty when DOSBox can run here, else why the tests must skip.
std::string unavailableReason();

class Drive {
public:
    Drive();  // a new, empty directory
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    const std::string& dir() const { return dir_; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    bool exists(const std::string& name) const;
    std::vector<std::uint8_t> read(const std::string& name) const;

    // Runs the commands as one batch file on drive C:; false (with the
    // reason in `error`) when DOSBox fails or does not finish in time.
    bool run(const std::vector<std::string>& commands, std::string& error) const;

private:
    std::string dir_;
};

}  // namespace dosbox
