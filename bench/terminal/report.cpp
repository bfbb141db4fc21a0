/*
 * Builds the Markdown results table from the samples of all runs. rows describes the figures, each
 * with a function that draws one number out of a program's runs, an optional lower bound and a
 * goal; resultsTable applies every row to each document's programs and formats the outcome. A
 * value takes two steps: samples are gathered across runs, then reduced by a median or percentile.
 * Empty samples reduce to 0, so resultsTable must decide separately whether a program took part.
 */
#include "bench/terminal/report.hpp"

#include <cmath>
#include <cstdio>
#include <functional>

namespace bench {
namespace {

using Pick = std::function<std::vector<double>(const ProgramRuns&)>;

double mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// The mean of one key kind's figure in each walk.
Pick perWalkMean(const std::string& kind, std::vector<double> KeyFigures::*field) {
    // One sample per walk, so a walk with many presses weighs no more than another: walk means of
    // 10, 12 and 50 have the median 12. A walk without this key kind adds nothing rather than a
    // zero. The captures are copies because the returned function outlives this call.
    return [kind, field](const ProgramRuns& runs) {
        std::vector<double> out;
        for (const WalkResult& w : runs.walks) {
            auto it = w.keys.find(kind);
            if (it != w.keys.end()) out.push_back(mean(it->second.*field));
        }
        return out;
    };
}

// Here each key press is a sample of its own, whatever its kind: a 99th percentile needs the slow
// single presses that a mean per walk would smooth away.
std::vector<double> pooledLatency(const ProgramRuns& runs) {
    std::vector<double> out;
    for (const WalkResult& w : runs.walks) {
        for (const auto& [kind, k] : w.keys) out.insert(out.end(), k.latencyMs.begin(), k.latencyMs.end());
    }
    return out;
}

// Keeps about three significant digits: 123.4 prints as 123, 12.34 as 12.3 and 1.234 as 1.23. Zero
// is printed bare, so 0.00 means small but not nothing. NaN stands for a figure that does not
// exist.
std::string number(double v) {
    char buffer[32];
    if (std::isnan(v)) return "—";
    if (v == 0) return "0";
    if (std::fabs(v) >= 100) std::snprintf(buffer, sizeof buffer, "%.0f", v);
    else if (std::fabs(v) >= 10) std::snprintf(buffer, sizeof buffer, "%.1f", v);
    else std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// Two zeros count as equal; anything else over zero has no ratio.
std::string ratio(double a, double b) {
    if (b == 0) return a == 0 ? "1.00" : "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", a / b);
    return buffer;
}

// The tests goalText puts to selfdoc's figure. A goal that needs the bound belongs on a row that
// has one: comparisons with NaN are false, so BytesAtMostLessAndBound could not be met without it.
enum class Goal { None, BytesAtMostLessAndBound, BytesAtMostLessUnlessBound, RatioAtMostOne, Zero };

struct Row {
    // Not owned: the text must outlive the row.
    const char* figure;
    std::function<double(const ProgramRuns&)> value;
    std::function<double(const ProgramRuns&)> bound;  // empty: no lower bound
    Goal goal;
    bool hasFloor = false;  // the floor program's own figure is one no program passes
};

std::string goalText(Goal goal, double self, double less, double selfBound) {
    switch (goal) {
        case Goal::None:
            return "";
        case Goal::BytesAtMostLessAndBound: {
            // Both limits must hold. With less at 1000 and a bound of 800, the second limit is
            // 960, so 984 misses although it beats less: 0.98 x less, 1.23 x bound.
            bool met = self <= less && self <= 1.2 * selfBound;
            return met ? "met" : "missed: " + ratio(self, less) + " x less, " + ratio(self, selfBound) + " x bound";
        }
        case Goal::BytesAtMostLessUnlessBound:
            // No program could draw selfdoc's screen in fewer bytes than its bound.
            if (self <= less) return "met";
            // With a bound of 1200 and less at 1000, less's figure is out of reach, so the
            // distance to the bound is given instead: 1250 is 50.0 over.
            if (selfBound > less)
                return "bound above less (" + number(selfBound) + " > " + number(less) + "); " +
                       number(self - selfBound) + " over the bound";
            return "missed: " + ratio(self, less) + " x less";
        case Goal::RatioAtMostOne:
            return self <= less ? "met" : "missed: " + ratio(self, less) + " x less";
        case Goal::Zero:
            return self == 0 ? "met" : "missed";
    }
    return "";
}

std::vector<Row> rows(double idleSeconds) {
    // The pick is captured by value, since the rows are used after this function's locals are
    // gone.
    auto medianOf = [](Pick pick) { return [pick](const ProgramRuns& r) { return median(pick(r)); }; };
    auto walkField = [](double WalkResult::*field) {
        return [field](const ProgramRuns& r) {
            std::vector<double> out;
            for (const WalkResult& w : r.walks) out.push_back(w.*field);
            return out;
        };
    };
    // An idle session starts the program too, so its first page adds a sample. The bound on the
    // same row comes from the walks alone.
    Pick firstBytes = [](const ProgramRuns& r) {
        std::vector<double> out;
        for (const WalkResult& w : r.walks) out.push_back(w.firstBytes);
        for (const IdleResult& i : r.idles) out.push_back(i.firstBytes);
        return out;
    };
    // Pools all three kinds of start. One walk, one idle session and five lone starts per run make
    // 21 samples over three runs.
    Pick startMs = [](const ProgramRuns& r) {
        std::vector<double> out;
        for (const WalkResult& w : r.walks) out.push_back(w.startMs);
        for (const IdleResult& i : r.idles) out.push_back(i.startMs);
        out.insert(out.end(), r.startsMs.begin(), r.startsMs.end());
        return out;
    };
    Pick switches = [](const ProgramRuns& r) {
        std::vector<double> out;
        for (const IdleResult& i : r.idles) out.push_back(static_cast<double>(i.switches));
        return out;
    };
    Pick rss = [](const ProgramRuns& r) {
        std::vector<double> out;
        for (const WalkResult& w : r.walks) out.push_back(static_cast<double>(w.maxRssKb));
        return out;
    };
    // Static because the returned row points into it; every call writes it anew.
    static char idleLabel[64];
    std::snprintf(idleLabel, sizeof idleLabel, "wake-ups while idle (%.0f s)", idleSeconds);
    // Rows appear in the table in this order.
    return {
        {"bytes for the first page", medianOf(firstBytes), medianOf(walkField(&WalkResult::firstLowerBound)),
         Goal::BytesAtMostLessUnlessBound},
        {"bytes per PgDn", medianOf(perWalkMean("PgDn", &KeyFigures::bytes)),
         medianOf(perWalkMean("PgDn", &KeyFigures::lowerBound)), Goal::BytesAtMostLessAndBound},
        {"bytes per Down", medianOf(perWalkMean("Down", &KeyFigures::bytes)),
         medianOf(perWalkMean("Down", &KeyFigures::lowerBound)), Goal::BytesAtMostLessAndBound},
        {"bytes per Up", medianOf(perWalkMean("Up", &KeyFigures::bytes)),
         medianOf(perWalkMean("Up", &KeyFigures::lowerBound)), Goal::None},
        {"key to frame, median ms", [](const ProgramRuns& r) { return median(pooledLatency(r)); }, nullptr,
         Goal::RatioAtMostOne, true},
        {"key to frame, p99 ms", [](const ProgramRuns& r) { return percentile(pooledLatency(r), 99); }, nullptr,
         Goal::RatioAtMostOne, true},
        {"start to first frame, median ms", medianOf(startMs), nullptr, Goal::RatioAtMostOne, true},
        {"CPU per key, us", medianOf(walkField(&WalkResult::cpuPerKeyUs)), nullptr, Goal::RatioAtMostOne, true},
        {idleLabel, medianOf(switches), nullptr, Goal::Zero},
        {"peak memory, KB", medianOf(rss), nullptr, Goal::RatioAtMostOne},
    };
}

}  // namespace

std::string resultsTable(const std::vector<DocumentRuns>& documents, double idleSeconds) {
    std::string out =
        "| document | figure | selfdoc | less | most | selfdoc/less | selfdoc/most | bound selfdoc | "
        "bound less | bound most | floor | goal |\n"
        "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const DocumentRuns& d : documents) {
        // A program without walks gets dashes; its medians of 0 would otherwise read as
        // measurements.
        const bool haveSelf = !d.selfdoc.walks.empty();
        const bool haveMost = !d.most.walks.empty();
        const bool haveFloor = !d.floor.walks.empty();
        for (const Row& row : rows(idleSeconds)) {
            const double self = row.value(d.selfdoc);
            const double less = row.value(d.less);
            const double most = haveMost ? row.value(d.most) : NAN;
            // Calling an empty std::function throws, so a row without a bound yields NaN, which
            // number prints as a dash.
            const auto bound = [&row](const ProgramRuns& runs) { return row.bound ? row.bound(runs) : NAN; };
            // The text is built even when it is not shown, so each figure must be computable for a
            // program without runs.
            const auto shown = [](bool have, const std::string& text) { return have ? text : std::string("—"); };
            out += "| " + d.name + " | " + row.figure + " | " + shown(haveSelf, number(self)) + " | " +
                   number(less) + " | " + shown(haveMost, number(most)) + " | " +
                   shown(haveSelf, ratio(self, less)) + " | " + shown(haveSelf && haveMost, ratio(self, most)) +
                   " | " + shown(haveSelf, number(bound(d.selfdoc))) + " | " + number(bound(d.less)) + " | " +
                   shown(haveMost, number(bound(d.most))) + " | " +
                   shown(haveFloor && row.hasFloor, number(row.value(d.floor))) + " | " +
                   (haveSelf ? goalText(row.goal, self, less, bound(d.selfdoc)) : "") + " |\n";
        }
    }
    return out;
}

}  // namespace bench
