#pragma once
// A program in a pseudo-terminal of its own: started with a given TERM and
// size, fed keys as a terminal would send them, and every byte it writes
// recorded with its time and drawn on a terminal model.
#include <sys/types.h>

#include <string>
#include <vector>

#include "bench/recording.hpp"
#include "bench/screen_model.hpp"

namespace bench {

struct SessionOptions {
    std::vector<std::string> argv;  // argv[0] is a path
    std::string term = "xterm-256color";
    int rows = 25;
    int cols = 80;
    std::vector<std::string> env;  // NAME=value, beside TERM, LANG, HOME, PATH
    std::string frameEnd;          // the bytes every frame ends with, when known
    Nanos quiet = millis(5);       // no byte for this long: the frame is complete
    Nanos firstByteTimeout = millis(1000);  // no answer at all within this: an empty frame
    int cpu = -1;                   // the one CPU the program runs on; -1: any
};

struct ExitInfo {
    bool exited = false;  // false: it had to be killed
    int status = -1;      // exit status when exited normally
    double cpuSeconds = 0;  // user + system
};

class PtySession {
public:
    explicit PtySession(SessionOptions options);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void start();
    // Reads until the answer to the start or to the last key is complete:
    // quiet for `quiet` and, with a known frame end, ending with it.
    // False when nothing came at all. A quiet time given here overrides the session's.
    bool awaitFrame(Nanos quiet = -1);
    void press(Key key);
    void type(const std::string& bytes);
    // Reads and records what comes for this long, whatever it is.
    void drain(Nanos duration);

    Screen screen() const { return model_.snapshot(); }
    const Recording& recording() const { return recording_; }
    pid_t pid() const { return pid_; }
    // Voluntary + involuntary context switches of all its threads so far.
    long contextSwitches() const;
    // The most memory it has had resident so far (VmHWM). Not wait4's
    // ru_maxrss: that one starts from the forking harness's own size.
    long peakRssKb() const;
    // Types `quitBytes`, reads to the end and collects the exit and its rusage.
    ExitInfo finish(const std::string& quitBytes, Nanos timeout = millis(3000));

private:
    bool readOnce(Nanos timeout);  // false on timeout or end of output
    void writeAll(const std::string& bytes);

    SessionOptions options_;
    ScreenModel model_;
    Recording recording_;
    pid_t pid_ = -1;
    int master_ = -1;
    bool outputEnded_ = false;
    std::string frameTail_;  // the last bytes of the frame being read
};

}  // namespace bench
