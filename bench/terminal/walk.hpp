#pragma once
// Programs on one document: a walk through it with PgDn, Up and Down that they
// take key by key in turn, and an idle wait, with every figure the comparison needs.
#include <map>
#include <string>
#include <vector>

#include "bench/pty_session.hpp"

namespace bench {

struct Program {
    std::string name;
    std::vector<std::string> argv;  // the whole command for the document
    std::string quit;               // what ends it
    std::string frameEnd;           // the bytes its frames end with, when known
    std::map<Key, std::string> keys;  // what it is sent for a key it binds elsewhere
};

struct WalkPlan {
    int pageDowns = 0;  // from the first page to the last
    int ups = 0;        // from the end
    int downs = 0;      // from the top
};
// PgDn through the whole document, Up and Down over at most `lineCap` lines.
WalkPlan planFor(int lines, int lineCap);

struct KeyFigures {
    std::vector<double> bytes;
    std::vector<double> lowerBound;
    std::vector<double> latencyMs;
};

struct WalkResult {
    double firstBytes = 0;
    double firstLowerBound = 0;
    double startMs = 0;
    std::map<std::string, KeyFigures> keys;  // "PgDn", "Up", "Down"
    double cpuPerKeyUs = 0;
    long maxRssKb = 0;
    int keysPressed = 0;
    int silentKeys = 0;  // measured keys that drew nothing
    int framesBelowBound = 0;  // frames the program sent in fewer bytes than the bound says: a trick it lacks
    bool endedCleanly = false;
    std::vector<std::string> lastScreen;
};

// The same walk for every program, all of them started and then given each key
// in turn (the first to get it moves on by one each key), so that a change in
// the machine meets them all alike. With `dumps` (one per program, null: none),
// every frame's bytes are written there as text, one frame a line.
std::vector<WalkResult> walkTogether(const std::vector<Program>& programs, const WalkPlan& plan,
                                     const SessionOptions& base, const std::vector<std::string*>& dumps = {});

// The time from its start to the last byte of its first screen, and no more:
// it is ended as soon as the screen is complete.
double startOnce(const Program& program, const SessionOptions& base);

// Bytes as C-style escapes, for reading frames.
std::string escaped(const std::string& bytes);

struct IdleResult {
    double startMs = 0;
    double firstBytes = 0;
    long switches = -1;  // over the idle time
    std::size_t bytes = 0;  // written while idle
};

// All programs at once, each started in turn and then left alone together.
std::vector<IdleResult> idleTogether(const std::vector<Program>& programs, const SessionOptions& base,
                                     Nanos idleTime);

}  // namespace bench
