#pragma once
// The viewer core on an emulated PC with a document loaded and the records of
// the viewer at their start values: the core's routines can be called as the
// main loop calls them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/machine.hpp"

namespace bench {

// The image of `lines` lines of the manual-like text, in code page 437.
std::vector<std::uint8_t> manualImage(int lines);

class NoInputHost : public pc::Host {
public:
    bool waitForInput(pc::Machine&) override { return false; }
    void consoleWritten(const std::uint8_t*, std::size_t) override {}
    void bell() override {}
};

class CoreMachine {
public:
    explicit CoreMachine(const std::vector<std::uint8_t>& image);  // which must outlive it
    void setFindPattern(const std::string& pattern);

    pc::Machine machine;
    NoInputHost host;

private:
    pc::Attach attach_;
};

// The operations measured, each as the viewer does it once.
void drawPageAt(int line);               // drawPageDirect from that line
void findFromTop();                      // a fresh find from line 0
void repeatFind();                       // R: on from the last match, again from the top at the end
std::uint16_t expandNext();              // expandRecord of the next record, round the document

}  // namespace bench
