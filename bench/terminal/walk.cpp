#include "bench/terminal/walk.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "bench/frame_cost.hpp"
#include "platform/host/hex.hpp"

namespace bench {
namespace {

// A first screen may come in parts while a program reads its file.
constexpr Nanos startQuiet = millis(100);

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
    return splitFrames(session.recording())[0];
}

}  // namespace

WalkPlan planFor(int lines, int lineCap) {
    WalkPlan plan;
    plan.pageDowns = (lines + 23) / 24 - 1;
    plan.ups = std::max(0, std::min(lines - 24, lineCap));
    plan.downs = plan.ups;
    return plan;
}

std::string escaped(const std::string& bytes) {
    std::string out;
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

WalkResult walk(const Program& program, const WalkPlan& plan, const SessionOptions& base, std::string* dump) {
    WalkResult result;
    PtySession session(optionsFor(program, base));
    firstScreenOf(session);
    Screen previous = session.screen();
    result.firstLowerBound = static_cast<double>(drawCost(previous));

    std::vector<Step> steps = stepsOf(plan);
    std::vector<double> lowerBounds;
    for (const Step& step : steps) {
        const auto own = program.keys.find(step.key);
        if (own != program.keys.end()) session.type(own->second);
        else session.press(step.key);
        if (!session.awaitFrame() && step.kind) ++result.silentKeys;
        Screen now = session.screen();
        lowerBounds.push_back(step.kind ? static_cast<double>(changeCost(previous, now)) : 0);
        previous = std::move(now);
    }
    for (int r = 0; r < previous.rows; ++r) result.lastScreen.push_back(previous.rowText(r));
    result.maxRssKb = session.peakRssKb();
    ExitInfo exit = session.finish(program.quit);

    std::vector<Frame> frames = splitFrames(session.recording());
    result.firstBytes = static_cast<double>(frames[0].bytes);
    result.startMs = ms(frames[0].latency);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].kind) continue;
        KeyFigures& k = result.keys[steps[i].kind];
        const Frame& f = frames[i + 1];
        k.bytes.push_back(static_cast<double>(f.bytes));
        k.lowerBound.push_back(lowerBounds[i]);
        if (lowerBounds[i] > static_cast<double>(f.bytes)) ++result.framesBelowBound;
        if (f.latency >= 0) k.latencyMs.push_back(ms(f.latency));
    }
    if (dump) {
        const Recording& r = session.recording();
        std::vector<std::string> text(frames.size());
        std::vector<int> reads(frames.size());
        std::size_t frame = 0;
        for (const Chunk& chunk : r.chunks) {
            while (frame < r.keys.size() && chunk.at >= r.keys[frame]) ++frame;
            text[frame] += chunk.bytes;
            ++reads[frame];
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const char* kind = i == 0 ? "start" : i <= steps.size() ? steps[i - 1].kind : "quit";
            std::string bound = i == 0 ? std::to_string(static_cast<long>(result.firstLowerBound))
                                : i <= steps.size() ? std::to_string(static_cast<long>(lowerBounds[i - 1]))
                                                    : "-";
            *dump += std::string(kind ? kind : "move") + " bytes=" + std::to_string(frames[i].bytes) +
                     " bound=" + bound + " reads=" + std::to_string(reads[i]) +
                     " us=" + std::to_string(frames[i].latency / 1000) + " : " + escaped(text[i]) + "\n";
        }
    }
    result.keysPressed = static_cast<int>(steps.size()) + 1;
    result.cpuPerKeyUs = exit.cpuSeconds * 1e6 / result.keysPressed;
    result.endedCleanly = exit.exited && exit.status == 0;
    return result;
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
    for (std::size_t i = 0; i < programs.size(); ++i) {
        before[i] = sessions[i]->contextSwitches();
        chunksBefore[i] = sessions[i]->recording().chunks.size();
    }
    Nanos until = nowNanos() + idleTime;
    // Read whatever they write meanwhile, so that none of them blocks on a full terminal.
    while (nowNanos() < until) {
        for (auto& s : sessions) s->drain(millis(50));
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        long after = sessions[i]->contextSwitches();
        results[i].switches = before[i] < 0 || after < 0 ? -1 : after - before[i];
        const auto& chunks = sessions[i]->recording().chunks;
        for (std::size_t c = chunksBefore[i]; c < chunks.size(); ++c) results[i].bytes += chunks[c].bytes.size();
    }
    for (std::size_t i = 0; i < programs.size(); ++i) sessions[i]->finish(programs[i].quit);
    return results;
}

}  // namespace bench
