#pragma once
// The emulated PC: a plain value holding the whole machine, the Host it is
// attached to, and runProgram, which runs a program on it (the viewer:
// platform/pc/viewer_run.hpp). While a program
// runs (or an Attach is alive) the free functions of core/services.hpp
// act on this machine.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/cga_ports.hpp"
#include "platform/pc/dos_handles.hpp"
#include "platform/pc/keyboard.hpp"
#include "platform/pc/mouse_driver.hpp"
#include "platform/pc/program_prefix.hpp"
#include "platform/pc/screen_snapshot.hpp"
#include "platform/pc/video_bios.hpp"
#include "platform/pc/video_memory.hpp"

namespace pc {

enum class Display : std::uint8_t {
    EgaColour,  // EGA/VGA in a colour mode
    EgaMono,    // EGA/VGA in the monochrome mode
    CgaColour,  // no EGA BIOS, equipment list: 80 x 25 colour
    Mda,        // no EGA BIOS, equipment list: 80 x 25 monochrome
};

struct Machine {
    Display display = Display::EgaColour;
    VideoMemory video;
    VideoBios bios;
    KeyboardBuffer keyboard;
    MouseDriver mouse;
    CgaPorts ports;
    DosHandles handles;
    ProgramPrefix psp;
    ProgramImage image;
    std::uint32_t bells = 0;
    // Input status calls that found nothing since the mouse was last read:
    // a program that polls without reading the mouse still gets its input.
    std::uint32_t idlePolls = 0;

    // The machine as DOS leaves it: blank screen in 07h, cursor 0,0 in 6-7.
    explicit Machine(Display kind = Display::EgaColour, bool mousePresent = true);

    bool monochrome() const { return display == Display::EgaMono || display == Display::Mda; }
    std::uint16_t displaySegment() const { return video.segment; }

    // What a host puts in.
    void typeKey(std::uint8_t ch) { keyboard.push(ch); }
    void typeExtendedKey(std::uint8_t scan) { keyboard.pushExtended(scan); }
    void pressButton(int button) { mouse.press(button); }
    void releaseButton(int button) { mouse.release(button); }
    void clickButton(int button) {
        mouse.press(button);
        mouse.release(button);
    }
    void moveMouse(int verticalMickeys, int horizontalMickeys = 0) {
        mouse.move(verticalMickeys, horizontalMickeys);
    }
    void setCommandTail(std::string_view tail) { psp.setCommandTail(tail); }
    // The image must outlive the run.
    void setImage(const std::uint8_t* bytes, std::size_t size, std::size_t recordsOffset) {
        image = ProgramImage{bytes, size, recordsOffset};
    }

    // What a host reads out.
    std::uint8_t charAt(int row, int col) const { return video.charAt(row, col); }
    std::uint8_t attrAt(int row, int col) const { return video.attrAt(row, col); }
    bool cursorVisible() const { return bios.cursorVisible(); }
    bool blink() const { return ports.blink(); }
    ScreenSnapshot snapshot() const;  // what a person sees now
};

// What the PC is attached to. Only waitForInput must be given; the rest
// default to a machine without printer or disk, on the real clock.
class Host {
public:
    virtual ~Host() = default;
    // The program found no input: add some and return true, or return false
    // to stop the run as it stands.
    virtual bool waitForInput(Machine& machine) = 0;
    virtual void consoleWritten(const std::uint8_t* bytes, std::size_t n);  // every stdout byte
    virtual void bell();
    virtual bool printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written);
    // Creates a file of a name that nothing has yet. On failure hostHandle may
    // name the cause as a DOS error code (dos::FILE_EXISTS, PATH_NOT_FOUND,
    // TOO_MANY_OPEN_FILES, ACCESS_DENIED, WRITE_PROTECTED, DISK_FULL); any
    // other value counts as ACCESS_DENIED.
    virtual bool createNewFile(const char* name, int& hostHandle);
    virtual bool writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                           std::uint16_t& written);
    virtual void closeFile(int hostHandle);
    virtual std::uint64_t nowMicros();             // clock of the CGA retrace signal
    virtual void sleepUntilMicros(std::uint64_t);  // a retrace wait sleeps, never spins
};

struct RunOutcome {
    bool ended;    // false: the host stopped the run while the program waited for input
    int exitCode;  // the 4Ch return code, 130 after a DOS break, -1 while not ended
};

constexpr int BREAK_EXIT_CODE = 130;

// Runs `entry` (the viewer: runViewerOn) on the machine until the program ends
// (4Ch, a DOS break, or a return from entry) or the host stops waiting.
RunOutcome runProgram(Machine& machine, Host& host, void (*entry)());

// Makes a machine and host current without running a program, so a test can
// call the services directly. A service that would end the program aborts.
class Attach {
public:
    Attach(Machine& machine, Host& host);
    ~Attach();
    Attach(const Attach&) = delete;
    Attach& operator=(const Attach&) = delete;

private:
    Machine* previousMachine_;
    Host* previousHost_;
};

namespace detail {
extern Machine* runningMachine;  // the machine the services act on, or null
[[noreturn]] void noMachine(const char* what);
// The running machine's display segment, kept with runningMachine so that a
// cell store, once a cell of every page, tests one value where it would test
// the pointer and then the segment. With no machine running it is no segment
// at all, so that such a store takes the slow way, through current().
constexpr std::uint32_t NO_SEGMENT = 0x10000;
extern std::uint32_t runningSegment;
}  // namespace detail

// The machine and host the services act on. Every service asks for the
// machine, so the lookup is inline.
inline Machine& current() {
    if (detail::runningMachine == nullptr) [[unlikely]]
        detail::noMachine("a service was called");
    return *detail::runningMachine;
}
Host& currentHost();

// Ends the running program: the services call it for 4Ch, a break, or a
// host that stops waiting. Never returns.
[[noreturn]] void endRun(bool ended, int exitCode);

}  // namespace pc
