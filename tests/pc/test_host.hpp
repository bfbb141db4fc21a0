/*
 * Plays the outside world for the emulated PC: the machine's calls run the next queued input, move
 * the clock or add to public records. A test fills the queue and sets the clock, calls the
 * services and then compares the records. File handles here are indexes into the list of files,
 * not the numbers a DOS program sees.
 */
#pragma once
// A host for driving the emulated PC by hand: inputs queued as small
// functions, a clock that only moves when the machine sleeps, and a record of
// everything that left the machine.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/machine.hpp"

namespace pctest {

class TestHost : public pc::Host {
public:
    std::deque<std::function<void(pc::Machine&)>> inputs;
    int waits = 0;
    std::string console;
    int bells = 0;
    std::vector<std::uint8_t> printer;
    std::vector<std::string> created;
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<int> closed;
    std::uint64_t clock = 0;
    std::vector<std::uint64_t> sleeps;

    bool waitForInput(pc::Machine& m) override {
        // Counted before the queue is looked at, so a wait that finds no input counts too.
        ++waits;
        // False tells the machine that no input will come, which ends a program that is waiting
        // for a key.
        if (inputs.empty()) return false;
        inputs.front()(m);
        inputs.pop_front();
        return true;
    }
    void consoleWritten(const std::uint8_t* bytes, std::size_t n) override {
        console.append(reinterpret_cast<const char*>(bytes), n);
    }
    void bell() override { ++bells; }
    bool printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override {
        printer.insert(printer.end(), bytes, bytes + n);
        written = n;
        return true;
    }
    bool createNewFile(const char* name, int& handle) override {
        created.push_back(name);
        files.emplace_back();
        handle = static_cast<int>(files.size()) - 1;
        return true;
    }
    bool writeFile(int handle, const std::uint8_t* bytes, std::uint16_t n,
                   std::uint16_t& written) override {
        // The handle must be one that createNewFile gave out, since it is used as an index
        // directly.
        files[static_cast<std::size_t>(handle)].insert(files[static_cast<std::size_t>(handle)].end(),
                                                       bytes, bytes + n);
        written = n;
        return true;
    }
    void closeFile(int handle) override { closed.push_back(handle); }
    std::uint64_t nowMicros() override { return clock; }
    void sleepUntilMicros(std::uint64_t when) override {
        sleeps.push_back(when);
        // The clock does not run backwards: a time already past is recorded but leaves it where it
        // is.
        if (when > clock) clock = when;
    }
};

}  // namespace pctest
