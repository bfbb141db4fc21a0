#pragma once
// DOSBox as a test machine: a fresh directory as drive C: for a batch of
// DOS commands (platform/dosbox/dosbox_process.hpp runs it).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosbox/dosbox_process.hpp"

namespace dosbox {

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
