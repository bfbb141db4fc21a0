/*
 * Rebuilds a run's result from the trace the DOS player wrote. decodeTrace walks the tagged
 * records in file order through one Reader, checking that enough bytes remain before each read.
 * Output bytes accumulate across records, each wait adds a snapshot, and the final state must come
 * before the ending record. Only that ending record leads to success; a false return can leave the
 * result partly filled.
 */
#include "platform/dosbox/trace_file.hpp"

#include <algorithm>

#include "platform/pc/machine.hpp"
#include "platform/dosbox/player/wire_format.hpp"

namespace dosbox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The reads check nothing themselves: callers ask has() first, which also keeps the position
// within the data, so the subtraction there can't wrap.
struct Reader {
    const Bytes& bytes;
    std::size_t at = 0;

    bool has(std::size_t n) const { return bytes.size() - at >= n; }
    std::uint8_t byte() { return bytes[at++]; }
    unsigned word() {
        // The low byte is read in its own statement because C++ leaves the order of the operands
        // of | open. Bytes 05 01 give 261.
        const unsigned low = byte();
        return low | (static_cast<unsigned>(byte()) << 8);
    }
    void take(std::size_t n, Bytes& into) {
        into.insert(into.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
        at += n;
    }
};

struct State {
    std::uint16_t segment;
    script::Cursor cursor;
    std::uint8_t border;
    bool blink;
    Bytes video;
};

// The reads must follow the order of the wire's state fields. The caller has already checked for
// all 9 state bytes plus the video bytes.
State readState(Reader& r, std::size_t videoBytes) {
    State s;
    s.segment = static_cast<std::uint16_t>(r.word());
    s.cursor.row = r.byte();
    s.cursor.col = r.byte();
    s.cursor.start = r.byte();
    s.cursor.end = r.byte();
    s.cursor.visible = r.byte() != 0;
    s.border = r.byte();
    s.blink = r.byte() != 0;
    r.take(videoBytes, s.video);
    return s;
}

// A run that used up its script counts as not ended and gets -1; a Ctrl-C counts as ended, with
// the fixed break code in place of the player's.
void fillEnding(std::uint8_t ending, std::uint8_t code, script::RunResult& result) {
    result.ended = ending != playerwire::STOPPED;
    result.exitCode = ending == playerwire::ENDED ? code
                      : ending == playerwire::BROKE ? pc::BREAK_EXIT_CODE
                                                    : -1;
}

}  // namespace

bool decodeTrace(const Bytes& trace, script::RunResult& result, std::string& error) {
    Reader r{trace};
    bool final = false;
    while (r.has(1)) {
        const std::uint8_t tag = r.byte();
        if (tag == playerwire::TAG_STDOUT || tag == playerwire::TAG_PRINTER) {
            if (!r.has(2)) break;
            const unsigned n = r.word();
            if (!r.has(n)) break;
            r.take(n, tag == playerwire::TAG_STDOUT ? result.stdoutBytes : result.printerBytes);
        } else if (tag == playerwire::TAG_WAIT) {
            if (!r.has(playerwire::STATE_BYTES + playerwire::WAIT_VIDEO_BYTES)) break;
            State s = readState(r, playerwire::WAIT_VIDEO_BYTES);
            // The two sizes mark how much output came before this wait, which works because
            // records are decoded in the order they were written.
            result.waits.push_back(script::WaitSnapshot{s.cursor, s.border, s.blink, std::move(s.video),
                                                        result.stdoutBytes.size(), result.printerBytes.size()});
        } else if (tag == playerwire::TAG_FINAL) {
            if (!r.has(playerwire::STATE_BYTES + playerwire::FINAL_VIDEO_BYTES)) break;
            State s = readState(r, playerwire::FINAL_VIDEO_BYTES);
            result.videoSegment = s.segment;
            result.cursor = s.cursor;
            result.border = s.border;
            result.blink = s.blink;
            result.vram = std::move(s.video);
            final = true;
        } else if (tag == playerwire::TAG_END) {
            // Leaving the loop here reports a trace that breaks off, since without a final state
            // the result would have no closing screen.
            if (!r.has(2) || !final) break;
            const std::uint8_t ending = r.byte();
            const std::uint8_t code = r.byte();
            if (ending == playerwire::EXEC_FAILED) {
                error = "DOS could not start the program";
                return false;
            }
            fillEnding(ending, code, result);
            // Counted once all output is collected; BEL bytes sent to the printer don't count.
            result.bells = static_cast<int>(std::count(result.stdoutBytes.begin(), result.stdoutBytes.end(), 0x07));
            return true;
        } else {
            error = "the trace of the DOS machine holds an unknown record";
            return false;
        }
    }
    error = "the trace of the DOS machine breaks off";
    return false;
}

}  // namespace dosbox
