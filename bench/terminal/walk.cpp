/*
 * Measures terminal programs by running each in its own pseudo-terminal and typing keys at it. A
 * walk starts all programs, gives every one the same list of steps, and after each step compares
 * the screen with the previous one to get a lower bound for the bytes. The real byte counts and
 * times are worked out only at the end, when the recording is split into frames and matched to the
 * steps by position. Starts alone and idle periods use the same sessions without a walk.
 */
#include "bench/terminal/walk.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "bench/frame_cost.hpp"
#include "codec/hex.hpp"

namespace bench {
namespace {

// A first screen may come in parts while a program reads its file.
constexpr Nanos startQuiet = millis(100);

// The size, TERM, CPU and quiet time stay those of the base, so that all programs run under the
// same conditions.
SessionOptions optionsFor(const Program& program, const SessionOptions& base) {
    SessionOptions o = base;
    o.argv = program.argv;
    o.frameEnd = program.frameEnd;
    return o;
}

struct Step {
    Key key;
    const char* kind;  // nullptr: a move to the start of the next walk, not counted
};

// Each leg begins where the next direction has room: End puts the view at the bottom before the
// Ups, Home at the top before the Downs. For 742 lines and a cap of 720 that is 30 + 1 + 718 + 1 +
// 718 = 1468 steps.
std::vector<Step> stepsOf(const WalkPlan& plan) {
    std::vector<Step> steps;
    for (int i = 0; i < plan.pageDowns; ++i) steps.push_back({Key::PageDown, "PgDn"});
    steps.push_back({Key::End, nullptr});
    for (int i = 0; i < plan.ups; ++i) steps.push_back({Key::Up, "Up"});
    steps.push_back({Key::Home, nullptr});
    for (int i = 0; i < plan.downs; ++i) steps.push_back({Key::Down, "Down"});
    return steps;
}

double ms(Nanos n) { return static_cast<double>(n) / 1e6; }

// Starts the program and waits for its first screen, which it gives back.
Frame firstScreenOf(PtySession& session) {
    session.start();
    session.awaitFrame(startQuiet);
    // No key has been typed yet, so frame 0 holds everything read so far.
    return splitFrames(session.recording())[0];
}

// One program's part of a walk: its session and what its frames cost so far.
struct Walker {
    // Points into the caller's list, which has to outlive the walk.
    const Program* program = nullptr;
    std::unique_ptr<PtySession> session;
    Screen previous;
    // One entry for each step taken, with 0 for uncounted moves, so that entry i belongs to step
    // i.
    std::vector<double> lowerBounds;
    WalkResult result;
};

void beginWalk(Walker& w) {
    firstScreenOf(*w.session);
    w.previous = w.session->screen();
    w.result.firstLowerBound = static_cast<double>(drawCost(w.previous));
}

// A program's own bytes for a key take precedence over what the terminal would send. Either way
// the step must add exactly one key time to the recording, because endWalk finds the frame of step
// i at i + 1.
void takeStep(Walker& w, const Step& step) {
    const auto own = w.program->keys.find(step.key);
    if (own != w.program->keys.end()) w.session->type(own->second);
    else w.session->press(step.key);
    // The wait stands first in the condition so that it also happens for uncounted moves;
    // otherwise their output would run into the next step.
    if (!w.session->awaitFrame() && step.kind) ++w.result.silentKeys;
    Screen now = w.session->screen();
    w.lowerBounds.push_back(step.kind ? static_cast<double>(changeCost(w.previous, now)) : 0);
    // Updated after uncounted moves too, as the next bound must start from the screen that is
    // really there.
    w.previous = std::move(now);
}

// Every frame's bytes as text, one frame a line, with its kind, bound, reads and time.
std::string framesText(const Walker& w, const std::vector<Step>& steps, const std::vector<Frame>& frames) {
    const Recording& r = w.session->recording();
    std::vector<std::string> text(frames.size());
    std::vector<int> reads(frames.size());
    std::size_t frame = 0;
    // A chunk belongs to the last key typed at or before it was read. With keys at 100 and 200, a
    // chunk at 150 goes to frame 1 and one at 200 to frame 2. The inner loop can pass several keys
    // at once, which leaves the frames of unanswered keys empty.
    for (const Chunk& chunk : r.chunks) {
        while (frame < r.keys.size() && chunk.at >= r.keys[frame]) ++frame;
        text[frame] += chunk.bytes;
        ++reads[frame];
    }
    std::string out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const char* kind = i == 0 ? "start" : i <= steps.size() ? steps[i - 1].kind : "quit";
        std::string bound = i == 0 ? std::to_string(static_cast<long>(w.result.firstLowerBound))
                            : i <= steps.size() ? std::to_string(static_cast<long>(w.lowerBounds[i - 1]))
                                                : "-";
        out += std::string(kind ? kind : "move") + " bytes=" + std::to_string(frames[i].bytes) + " bound=" + bound +
               " reads=" + std::to_string(reads[i]) + " us=" + std::to_string(frames[i].latency / 1000) + " : " +
               escaped(text[i]) + "\n";
    }
    return out;
}

WalkResult endWalk(Walker& w, const std::vector<Step>& steps, std::string* dump) {
    WalkResult& result = w.result;
    for (int r = 0; r < w.previous.rows; ++r) result.lastScreen.push_back(w.previous.rowText(r));
    // Read before finish, since the figure comes from the running process and is gone once it has
    // been collected.
    result.maxRssKb = w.session->peakRssKb();
    ExitInfo exit = w.session->finish(w.program->quit);

    std::vector<Frame> frames = splitFrames(w.session->recording());
    result.firstBytes = static_cast<double>(frames[0].bytes);
    result.startMs = ms(frames[0].latency);
    // Frame 0 is the start, hence the shift by one. A silent key still counts with 0 bytes but
    // adds no latency, so latencyMs can be shorter than bytes.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].kind) continue;
        KeyFigures& k = result.keys[steps[i].kind];
        const Frame& f = frames[i + 1];
        k.bytes.push_back(static_cast<double>(f.bytes));
        k.lowerBound.push_back(w.lowerBounds[i]);
        if (w.lowerBounds[i] > static_cast<double>(f.bytes)) ++result.framesBelowBound;
        if (f.latency >= 0) k.latencyMs.push_back(ms(f.latency));
    }
    if (dump) *dump += framesText(w, steps, frames);
    // The quit counts as one more key. The CPU time covers the whole life of the program, start
    // included: 1.469 s over 1469 keys gives 1000 us per key.
    result.keysPressed = static_cast<int>(steps.size()) + 1;
    result.cpuPerKeyUs = exit.cpuSeconds * 1e6 / result.keysPressed;
    result.endedCleanly = exit.exited && exit.status == 0;
    // result is a reference to the walker's member, so without the move the vectors would be
    // copied. The walker's result must not be read afterwards.
    return std::move(result);
}

}  // namespace

// Counts pages of 24 lines, rounded up, less the one already on screen: 742 lines give 765 / 24 =
// 31 pages and 30 PgDn. Single-line moves stop at the cap, so 65535 lines with a cap of 720 give
// 720 each way. A document of 24 lines or fewer gets none.
WalkPlan planFor(int lines, int lineCap) {
    WalkPlan plan;
    plan.pageDowns = (lines + 23) / 24 - 1;
    plan.ups = std::max(0, std::min(lines - 24, lineCap));
    plan.downs = plan.ups;
    return plan;
}

std::string escaped(const std::string& bytes) {
    std::string out;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and taken for
    // control characters. A newline is escaped, which keeps each dumped frame on one line.
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            out += "\\e";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x" + hex::digits(c, 2);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}


std::vector<WalkResult> walkTogether(const std::vector<Program>& programs, const WalkPlan& plan,
                                     const SessionOptions& base, const std::vector<std::string*>& dumps) {
    std::vector<Walker> walkers(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        walkers[i].program = &programs[i];
        walkers[i].session = std::make_unique<PtySession>(optionsFor(programs[i], base));
        beginWalk(walkers[i]);
    }
    const std::vector<Step> steps = stepsOf(plan);
    const std::size_t n = walkers.size();
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (std::size_t k = 0; k < n; ++k) takeStep(walkers[(s + k) % n], steps[s]);
    std::vector<WalkResult> results;
    // Results keep the order of the programs, which the caller relies on to match them up. The
    // dump list may be shorter than the program list.
    for (std::size_t i = 0; i < n; ++i) results.push_back(endWalk(walkers[i], steps, i < dumps.size() ? dumps[i] : nullptr));
    return results;
}

double startOnce(const Program& program, const SessionOptions& base) {
    PtySession session(optionsFor(program, base));
    const double startMs = ms(firstScreenOf(session).latency);
    session.finish(program.quit);
    return startMs;
}

std::vector<IdleResult> idleTogether(const std::vector<Program>& programs, const SessionOptions& base,
                                     Nanos idleTime) {
    std::vector<std::unique_ptr<PtySession>> sessions;
    std::vector<IdleResult> results(programs.size());
    std::vector<long> before(programs.size());
    std::vector<std::size_t> chunksBefore(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        sessions.push_back(std::make_unique<PtySession>(optionsFor(programs[i], base)));
        const Frame first = firstScreenOf(*sessions[i]);
        results[i].startMs = ms(first.latency);
        results[i].firstBytes = static_cast<double>(first.bytes);
    }
    // The baselines are taken once all programs have shown their first screen, so that the work of
    // starting is not counted as idle activity.
    for (std::size_t i = 0; i < programs.size(); ++i) {
        before[i] = sessions[i]->contextSwitches();
        chunksBefore[i] = sessions[i]->recording().chunks.size();
    }
    Nanos until = nowNanos() + idleTime;
    // Read whatever they write meanwhile, so that none of them blocks on a full terminal.
    while (nowNanos() < until) {
        // The sessions are drained in turn, 50 ms each, and the time is checked only between
        // rounds. With nine sessions a round takes about 450 ms, so the period can run over by
        // nearly that much.
        for (auto& s : sessions) s->drain(millis(50));
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        long after = sessions[i]->contextSwitches();
        // A negative count means it could not be had, and -1 passes that on instead of a
        // meaningless difference.
        results[i].switches = before[i] < 0 || after < 0 ? -1 : after - before[i];
        const auto& chunks = sessions[i]->recording().chunks;
        for (std::size_t c = chunksBefore[i]; c < chunks.size(); ++c) results[i].bytes += chunks[c].bytes.size();
    }
    for (std::size_t i = 0; i < programs.size(); ++i) sessions[i]->finish(programs[i].quit);
    return results;
}

}  // namespace bench
