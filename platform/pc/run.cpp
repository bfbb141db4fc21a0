#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/pc/machine.hpp"

namespace pc {

Machine* detail::runningMachine = nullptr;
// Set as the program starts, not stored in its file: an initialised global
// would follow the data made read-only at start and cost a page of the file.
std::uint32_t detail::runningSegment;
[[gnu::constructor]] static void noSegmentRunning() { detail::runningSegment = detail::NO_SEGMENT; }

void detail::noMachine(const char* what) {
    std::fprintf(stderr, "emulated PC: %s with no machine running\n", what);
    std::abort();
}

namespace {

using detail::noMachine;
Host* attachedHost = nullptr;
std::jmp_buf* runJump = nullptr;  // where endRun goes: the runProgram that runs now
RunOutcome lastOutcome{};  // set by every run before it is read

// The display's segment is fixed when its machine is made.
void setRunningMachine(Machine* machine) {
    detail::runningMachine = machine;
    detail::runningSegment = machine == nullptr ? detail::NO_SEGMENT : machine->video.segment;
}

}  // namespace

Machine::Machine(Display kind, bool mousePresent) : display(kind) {
    video.segment = monochrome() ? MONO_SEGMENT : COLOUR_SEGMENT;
    ports.modePort = kind == Display::CgaColour;
    video.clear();
    mouse.present = mousePresent;
    psp.setCommandTail("");
}

Host& currentHost() {
    if (!attachedHost) noMachine("a service was called");
    return *attachedHost;
}

Attach::Attach(Machine& machine, Host& host)
    : previousMachine_(detail::runningMachine), previousHost_(attachedHost) {
    setRunningMachine(&machine);
    attachedHost = &host;
}

Attach::~Attach() {
    setRunningMachine(previousMachine_);
    attachedHost = previousHost_;
}

void endRun(bool ended, int exitCode) {
    if (!runJump) noMachine("the program ended");
    lastOutcome = RunOutcome{ended, ended ? exitCode : -1};
    std::longjmp(*runJump, 1);
}

RunOutcome runProgram(Machine& machine, Host& host, void (*entry)()) {
    Machine* const outerMachine = detail::runningMachine;
    Host* const outerHost = attachedHost;
    std::jmp_buf* const outerJump = runJump;
    std::jmp_buf jump;
    setRunningMachine(&machine);
    attachedHost = &host;
    runJump = &jump;
    if (setjmp(jump) == 0) {
        entry();
        // A program that returns ends as after INT 20h: return code 0.
        lastOutcome = RunOutcome{true, 0};
    }
    setRunningMachine(outerMachine);
    attachedHost = outerHost;
    runJump = outerJump;
    return lastOutcome;
}

void Host::consoleWritten(const std::uint8_t*, std::size_t) {}

void Host::bell() {}

bool Host::printerWrite(const std::uint8_t*, std::uint16_t, std::uint16_t& written) {
    written = 0;
    return false;  // no printer attached
}

bool Host::createNewFile(const char*, int&) { return false; }

bool Host::writeFile(int, const std::uint8_t*, std::uint16_t, std::uint16_t& written) {
    written = 0;
    return false;
}

void Host::closeFile(int) {}

std::uint64_t Host::nowMicros() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void Host::sleepUntilMicros(std::uint64_t when) {
    const std::uint64_t now = nowMicros();
    if (when > now) std::this_thread::sleep_for(std::chrono::microseconds(when - now));
}

}  // namespace pc
