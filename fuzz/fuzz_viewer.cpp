// The viewer on the emulated PC, driven by an arbitrary stream of keys and
// mouse actions. Whatever arrives, after every event the view lies inside the
// document, no store misses video memory, and the run ends with code 0 (130
// after a DOS break) or waits for more input.
//
// Input: byte 0 chooses the display, the command tail, the mouse and whether
// the printer and the disk fail; byte 1 the document; every byte after that is
// one event (see applyEvent).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console/process_end.hpp"
#include "core/document/image.hpp"
#include "core/state/view_state.hpp"
#include "platform/pc/machine.hpp"
#include "platform/pc/viewer_run.hpp"
#include "tests/support/documents.hpp"

namespace {

std::vector<std::vector<std::uint8_t>> makeDocuments() {
    std::vector<std::vector<std::uint8_t>> docs;
    docs.push_back(testdoc::image({"one line"}));
    docs.push_back(testdoc::numbered(23));
    docs.push_back(testdoc::numbered(48));
    docs.push_back(testdoc::numbered(100));
    // Everything a record may hold: tabs, runs, markers, form feeds, long and empty lines.
    std::vector<std::string> rich;
    for (int i = 0; i < 130; ++i) {
        std::string line = "Line " + std::to_string(i) + "\tword \xE0" "bold\xE0 \xE1" "white\xE1";
        if (i % 17 == 3) line += std::string(1, '\0') + " registration";
        if (i % 29 == 5) line += "\xFF vendor";
        if (i % 11 == 0) line = "";
        if (i % 13 == 7) line = std::string(16, '\t');
        if (i % 19 == 2) line = std::string(128, 'x');
        if (i % 23 == 4) line = "\x0C page \xE2" "red\xE2 find me";
        rich.push_back(line);
    }
    docs.push_back(testdoc::image(rich));
    // Toggle codes equal to a tab and to each other, a copy name of ten characters.
    documentfile::ImageHeader odd;
    odd.toggleCode[0] = 0x09;
    odd.toggleCode[1] = 0xE0;
    odd.toggleCode[2] = 0xE0;
    odd.cloneFileName = "ABCDEFGHIJ";
    docs.push_back(testdoc::image({"\tTAB\xE0" "run\xE0", "", "plain find me"}, odd));
    docs.push_back(testdoc::numbered(2000));
    return docs;
}

const char* const TAILS[] = {"", " /s", " /p", " /c", " /h", " /S", "/s", "  /p"};
const pc::Display DISPLAYS[] = {pc::Display::EgaColour, pc::Display::EgaMono,
                                pc::Display::CgaColour, pc::Display::Mda};

// Keys that matter to the viewer, weighted towards the ones that do something.
const std::uint8_t ORDINARY[] = {'0', '1', '2', '3', '4', '5', '9', 'f', 'F', 'r', 'R', 'y', 'Y', 'n',
                                 'x', 'e', 'i', 'E', 0x0D, 0x08, 0x09, 0x20, 0x1B, 0x7F, 0x80, 0xFF,
                                 0xE0, 0x01, 0x21, 0x7E};
const std::uint8_t EXTENDED[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53,
                                 0x3B, 0x3C, 0x3D, 0x3E, 0x41, 0x42, 0x44, 0x85, 0x86, 0x21,
                                 0x23, 0x2D, 0x1B, 0x00, 0x01, 0xFF};

class FuzzHost : public pc::Host {
public:
    FuzzHost(const std::uint8_t* events, std::size_t n, bool printerFails, bool diskFails)
        : next_(events), end_(events + n), printerFails_(printerFails), diskFails_(diskFails) {}

    bool waitForInput(pc::Machine& machine) override {
        checkMachine(machine);
        if (next_ == end_) return false;
        // A group byte lets the next events arrive at the same moment.
        int together = 1;
        if (*next_ >= 0xA4 && *next_ <= 0xA7) together = *next_++ - 0xA2;
        for (int i = 0; i < together && next_ != end_; ++i) applyEvent(machine);
        return true;
    }

    bool printerWrite(const std::uint8_t*, std::uint16_t n, std::uint16_t& written) override {
        written = printerFails_ ? 0 : n;
        return !printerFails_;
    }
    // A failing disk refuses every other create, and stores half of each write
    // of the files it does make (a full disk).
    bool createNewFile(const char* name, int& hostHandle) override {
        checkName(name);
        hostHandle = 7;
        return !diskFails_ || (creates_++ & 1) != 0;
    }
    bool writeFile(int, const std::uint8_t*, std::uint16_t n, std::uint16_t& written) override {
        written = diskFails_ ? n / 2 : n;
        return true;
    }
    // A clock that moves only when the program waits, so a retrace wait costs nothing.
    std::uint64_t nowMicros() override { return ++clock_; }
    void sleepUntilMicros(std::uint64_t when) override {
        if (when > clock_) clock_ = when;
    }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    bool printerFails_;
    bool diskFails_;
    unsigned creates_ = 0;
    std::uint64_t clock_ = 0;

    std::uint8_t take() { return next_ == end_ ? 0 : *next_++; }

    void applyEvent(pc::Machine& m) {
        const std::uint8_t b = take();
        if (b < 0x40) {
            m.typeKey(ORDINARY[b % sizeof ORDINARY]);
        } else if (b < 0x80) {
            m.typeExtendedKey(EXTENDED[b % sizeof EXTENDED]);
        } else if (b < 0x88) {
            m.typeKey(take());  // any byte, 00h and 03h included
        } else if (b < 0x90) {
            m.typeExtendedKey(take());
        } else if (b == 0x90) {
            m.clickButton(0);
        } else if (b == 0x91) {
            m.pressButton(0);
        } else if (b == 0x92) {
            m.releaseButton(0);
        } else if (b == 0x93) {
            m.clickButton(1);
        } else if (b < 0xA0) {
            m.moveMouse(static_cast<std::int8_t>(take()));
        } else if (b < 0xA4) {
            m.moveMouse(0, static_cast<std::int8_t>(take()));
        } else {
            static const std::uint8_t NAVIGATION[] = {0x51, 0x49, 0x48, 0x50, 0x47, 0x4F};
            m.typeExtendedKey(NAVIGATION[b % sizeof NAVIGATION]);
        }
    }

    static void checkMachine(const pc::Machine& m) {
        const core::LineNumber lines = core::document.lineCount;
        if (core::viewState.position < 0 || core::viewState.position > lines) std::abort();
        if (core::viewState.topLine < 0 || core::viewState.topLine > lines) std::abort();
        if (m.video.droppedWrites != 0) std::abort();
    }

    // The copy file's name comes from the header: at most 10 characters and 00h.
    static void checkName(const char* name) {
        std::size_t n = 0;
        while (name[n] != 0) {
            if (++n > 10) std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::vector<std::uint8_t>> documents = makeDocuments();
    if (size < 2) return 0;
    const std::vector<std::uint8_t>& doc = documents[data[1] % documents.size()];

    pc::Machine machine(DISPLAYS[data[0] & 3], (data[0] & 0x20) == 0);
    machine.setCommandTail(TAILS[(data[0] >> 2) & 7]);
    // A copy of exactly the image's size, so that any read past it is caught.
    std::vector<std::uint8_t> image(doc);
    machine.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);

    FuzzHost host(data + 2, size - 2, (data[0] & 0x40) != 0, (data[0] & 0x80) != 0);
    const pc::RunOutcome outcome = pc::runViewerOn(machine, host).outcome;
    // Every ending returns 0, but a DOS break and a failed print or copy.
    if (outcome.ended && outcome.exitCode != 0 && outcome.exitCode != pc::BREAK_EXIT_CODE &&
        outcome.exitCode != core::WRITE_ERROR_RETURN_CODE)
        std::abort();
    if (machine.video.droppedWrites != 0) std::abort();
    return 0;
}
