// selfdoc, less and most side by side in the same 80 x 25 pseudo-terminal,
// on the same documents, in turn: prints the table and writes it where asked.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/documents.hpp"
#include "bench/terminal/report.hpp"
#include "bench/terminal/walk.hpp"

namespace {

struct Settings {
    std::string selfdoc;  // empty: the pagers alone
    std::string less = "/usr/bin/less";
    std::string most = "/usr/bin/most";  // empty or missing: no most
    std::string floor;  // the floor program (bench_key_echo beside this one); missing: none
    bool withFloor = true;
    std::string work = "/tmp/selfdoc-bench";
    std::string output;   // the Markdown table, when given
    std::string frameEnd;
    std::string dump;     // a folder for the frames of each first walk, when given
    std::vector<std::string> wrap;  // a command both programs run under (strace, valgrind), for diagnosis
    std::vector<int> documents = {742, 6000, 65535};
    int runs = 3;
    int startsPerRun = 5;  // starts alone on each document, the programs in turn
    int lineCap = 720;  // the whole of a 742-line document
    bool pin = true;    // the programs on one CPU (--cpu N, or the last), the harness off it
    double idleSeconds = 5;
    bench::SessionOptions session;
};

std::string unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--selfdoc") s.selfdoc = value();
        else if (a == "--less") s.less = value();
        else if (a == "--most") s.most = value();
        else if (a == "--floor") s.floor = value();
        else if (a == "--no-floor") s.withFloor = false;
        else if (a == "--work") s.work = value();
        else if (a == "--output") s.output = value();
        else if (a == "--frame-end-hex") s.frameEnd = unhex(value());
        else if (a == "--dump") s.dump = value();
        else if (a == "--wrap") {
            std::stringstream words(value());
            for (std::string w; words >> w;) s.wrap.push_back(w);
        }
        else if (a == "--runs") s.runs = std::stoi(value());
        else if (a == "--starts") s.startsPerRun = std::stoi(value());
        else if (a == "--line-cap") s.lineCap = std::stoi(value());
        else if (a == "--idle-seconds") s.idleSeconds = std::stod(value());
        else if (a == "--term") s.session.term = value();
        else if (a == "--quiet-ms") s.session.quiet = bench::millis(std::stod(value()));
        else if (a == "--cpu") s.session.cpu = std::stoi(value());
        else if (a == "--no-pin") s.pin = false;
        else if (a == "--documents") {
            s.documents.clear();
            std::stringstream list(value());
            for (std::string n; std::getline(list, n, ',');) s.documents.push_back(std::stoi(n));
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    return s;
}

int runCommand(const std::vector<std::string>& argv) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Document {
    int lines;
    std::string text;    // for the pagers
    std::string viewer;  // the self-displaying file
};

// The text as its author wrote it: the toggle characters switch colours and
// every line is one record, as the pagers show it line for line.
Document makeDocument(const Settings& s, int lines) {
    Document d{lines, s.work + "/manual-" + std::to_string(lines) + ".txt",
               s.work + "/manual-" + std::to_string(lines)};
    std::ofstream(d.text, std::ios::binary) << bench::manualText(lines);
    if (!s.selfdoc.empty() &&
        runCommand({s.selfdoc, "build", d.text, "--format", "raw", "--no-wrap", "-o", d.viewer}) != 0) {
        throw std::runtime_error("selfdoc build failed for " + d.text);
    }
    return d;
}

std::vector<std::string> command(const Settings& s, std::vector<std::string> argv) {
    argv.insert(argv.begin(), s.wrap.begin(), s.wrap.end());
    return argv;
}

bench::Program selfdocOn(const Settings& s, const Document& d) {
    return {"selfdoc", command(s, {d.viewer}), "\033", s.frameEnd, {}};
}

bench::Program lessOn(const Settings& s, const Document& d) {
    return {"less", command(s, {s.less, d.text}), "q", "", {}};
}

// The floor answers every key alike and ends at a q.
bench::Program floorOn(const Settings& s) { return {"floor", command(s, {s.floor}), "q", "", {}}; }

// most binds the first and last page to T and B, not to Home and End.
bench::Program mostOn(const Settings& s, const Document& d) {
    return {"most", command(s, {s.most, d.text}), "q", "", {{bench::Key::Home, "T"}, {bench::Key::End, "B"}}};
}

void progress(const std::string& what) { std::cerr << what << std::endl; }

// Every program runs on one CPU, the last this harness may use, and the harness
// on the others. Linux adds up a process's resident pages from counts kept per
// CPU, lazily: a program that maps and lets go of pages while it moves from CPU
// to CPU shows a peak (VmHWM) above anything it held. On one CPU the peak is
// what it held, and the timings of all three programs are steadier.
void pinPrograms(Settings& s) {
    if (!s.pin) return;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
    if (s.session.cpu < 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) s.session.cpu = cpu;
    CPU_CLR(s.session.cpu, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Settings s = parse(argc, argv);
        if (s.floor.empty()) {
            const std::string self = argv[0];
            const std::size_t slash = self.rfind('/');
            s.floor = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/bench_key_echo";
        }
        pinPrograms(s);
        runCommand({"/bin/mkdir", "-p", s.work});
        std::vector<Document> documents;
        for (int lines : s.documents) documents.push_back(makeDocument(s, lines));
        const bool withSelfdoc = !s.selfdoc.empty();
        const bool withMost = !s.most.empty() && access(s.most.c_str(), X_OK) == 0;
        if (!withMost && !s.most.empty()) progress("no " + s.most + ": the table goes without most");
        const bool withFloor = s.withFloor && access(s.floor.c_str(), X_OK) == 0;

        std::vector<bench::DocumentRuns> results(documents.size());
        for (std::size_t d = 0; d < documents.size(); ++d) {
            results[d].name = std::to_string(documents[d].lines) + " lines";
        }
        for (int run = 0; run < s.runs; ++run) {
            for (std::size_t d = 0; d < documents.size(); ++d) {
                bench::WalkPlan plan = bench::planFor(documents[d].lines, s.lineCap);
                progress("run " + std::to_string(run + 1) + "/" + std::to_string(s.runs) + ": " +
                         results[d].name);
                // All of them at once, each key taken by each in turn: a change in the machine
                // during a walk meets every program alike.
                const bool dumping = run == 0 && !s.dump.empty();
                std::string selfdocFrames, lessFrames, mostFrames;
                std::vector<bench::Program> programs;
                std::vector<std::string*> dumps;
                std::vector<bench::ProgramRuns*> into;
                auto join = [&](bench::Program p, bench::ProgramRuns& r, std::string* frames) {
                    programs.push_back(std::move(p));
                    dumps.push_back(dumping ? frames : nullptr);
                    into.push_back(&r);
                };
                if (withSelfdoc) join(selfdocOn(s, documents[d]), results[d].selfdoc, &selfdocFrames);
                join(lessOn(s, documents[d]), results[d].less, &lessFrames);
                if (withMost) join(mostOn(s, documents[d]), results[d].most, &mostFrames);
                if (withFloor) join(floorOn(s), results[d].floor, nullptr);
                std::vector<bench::WalkResult> walked = bench::walkTogether(programs, plan, s.session, dumps);
                for (std::size_t p = 0; p < walked.size(); ++p) into[p]->walks.push_back(std::move(walked[p]));
                if (dumping) {
                    const std::string lines = std::to_string(documents[d].lines);
                    runCommand({"/bin/mkdir", "-p", s.dump});
                    if (withSelfdoc) std::ofstream(s.dump + "/selfdoc-" + lines + ".frames") << selfdocFrames;
                    std::ofstream(s.dump + "/less-" + lines + ".frames") << lessFrames;
                    if (withMost) std::ofstream(s.dump + "/most-" + lines + ".frames") << mostFrames;
                }
            }
            // A start varies more than a key: more of them, the programs in turn.
            progress("run " + std::to_string(run + 1) + ": starts");
            for (std::size_t d = 0; d < documents.size(); ++d) {
                const Document& doc = documents[d];
                bench::DocumentRuns& r = results[d];
                for (int k = 0; k < s.startsPerRun; ++k) {
                    if (withSelfdoc) r.selfdoc.startsMs.push_back(bench::startOnce(selfdocOn(s, doc), s.session));
                    r.less.startsMs.push_back(bench::startOnce(lessOn(s, doc), s.session));
                    if (withMost) r.most.startsMs.push_back(bench::startOnce(mostOn(s, doc), s.session));
                    if (withFloor) r.floor.startsMs.push_back(bench::startOnce(floorOn(s), s.session));
                }
            }
            std::vector<bench::Program> idle;
            for (const Document& doc : documents) {
                if (withSelfdoc) idle.push_back(selfdocOn(s, doc));
                idle.push_back(lessOn(s, doc));
                if (withMost) idle.push_back(mostOn(s, doc));
            }
            progress("run " + std::to_string(run + 1) + ": idle");
            std::vector<bench::IdleResult> idled =
                bench::idleTogether(idle, s.session, bench::millis(s.idleSeconds * 1000));
            std::size_t next = 0;
            for (std::size_t d = 0; d < documents.size(); ++d) {
                if (withSelfdoc) results[d].selfdoc.idles.push_back(idled[next++]);
                results[d].less.idles.push_back(idled[next++]);
                if (withMost) results[d].most.idles.push_back(idled[next++]);
            }
        }
        // A walk in which keys went unanswered measured nothing: say so beside the table,
        // once for the runs that say the same.
        std::vector<std::pair<std::string, int>> warnings;
        auto warn = [&warnings](const std::string& line) {
            for (auto& [text, runs] : warnings)
                if (text == line) return void(++runs);
            warnings.emplace_back(line, 1);
        };
        for (std::size_t d = 0; d < documents.size(); ++d) {
            for (auto [name, runs] : {std::pair{"selfdoc", &results[d].selfdoc}, std::pair{"less", &results[d].less},
                                      std::pair{"most", &results[d].most}}) {
                const std::string who = std::string(name) + " on " + results[d].name + ": ";
                for (const bench::WalkResult& w : runs->walks) {
                    if (w.framesBelowBound > 0)
                        warn(who + std::to_string(w.framesBelowBound) + " frames took fewer bytes than the bound");
                    if (w.endedCleanly && w.silentKeys == 0) continue;
                    warn(who + std::to_string(w.silentKeys) + " of " + std::to_string(w.keysPressed) +
                         " keys drew nothing" + (w.endedCleanly ? "" : "; it did not end with status 0"));
                }
            }
        }
        std::string warningLines;
        for (const auto& [text, runs] : warnings)
            warningLines += "- warning: " + text + (runs > 1 ? " (in " + std::to_string(runs) + " runs)" : "") + "\n";
        std::string table = bench::resultsTable(results, s.idleSeconds);
        if (!warningLines.empty()) table += "\n" + warningLines;
        std::cerr << warningLines;
        std::cout << table;
        if (!s.output.empty()) std::ofstream(s.output) << table;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_terminal: " << e.what() << "\n";
        return 2;
    }
}
