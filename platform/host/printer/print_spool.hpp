#pragma once
// The DOS printer handle on a Unix machine: each print job is one run of the
// system's `lp`, which gets the bytes on its standard input. lp chooses the
// printer itself (LPDEST, PRINTER, the default destination).
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace printer {

class PrintSpool {
public:
    // `command` is looked up on PATH, as a shell would.
    explicit PrintSpool(std::string command = "lp");
    ~PrintSpool();
    PrintSpool(const PrintSpool&) = delete;
    PrintSpool& operator=(const PrintSpool&) = delete;

    // Pipes the bytes to the job's lp, starting it on the first write of a
    // job; the first write returns once lp has begun to read (the scheduler
    // took the job) or has ended. False when lp is missing, cannot start,
    // refused the job or has gone away; a job that failed keeps failing until
    // finishJob.
    bool write(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written);

    // Ends the job: closes lp's input and waits for it. False when lp exited
    // with an error or was killed, or the job had failed; lastError() then
    // says why: an lp that takes the job and fails later is found out only
    // here, and the caller tells the user. True without a job.
    bool finishJob();

    // Abandons the job: lp is ended before it sees the end of its input, so
    // it does not print what it got. For an ending by a signal, called after
    // the handler has returned (it is not async-signal-safe).
    void cancelJob();

    bool jobOpen() const { return child_ > 0 || failed_; }
    // The running lp of the job, or -1: an ending by a signal stops it too.
    pid_t jobProcess() const { return child_; }
    // What went wrong last, for a message: lp's own first line of complaint
    // where it gave one.
    const std::string& lastError() const { return lastError_; }

private:
    bool startJob();
    bool awaitAcceptance();
    bool reapChild();
    void closeJobFiles();

    std::string command_;
    pid_t child_ = -1;
    int input_ = -1;     // the write end of lp's standard input
    int complaint_ = -1; // lp's standard error, kept in memory
    int childExit_ = -1; // readable once lp has ended (a pidfd)
    bool accepted_ = false;  // lp has begun to read the job
    std::size_t piped_ = 0;  // bytes of the job written to lp
    bool failed_ = false;
    std::string lastError_;
};

}  // namespace printer
