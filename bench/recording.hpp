#pragma once
// What a program wrote to its terminal and when, with the moments keys were
// typed, and the figures that follow from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

using Nanos = std::int64_t;
Nanos nowNanos();  // CLOCK_MONOTONIC
inline constexpr Nanos millis(double ms) { return static_cast<Nanos>(ms * 1e6); }

struct Chunk {
    Nanos at;  // when the read that returned these bytes came back
    std::string bytes;
};

struct Recording {
    Nanos started = 0;           // just before the program was started
    std::vector<Chunk> chunks;   // every byte the program wrote, in order
    std::vector<Nanos> keys;     // when each key was written to the terminal
};

// The answer to one key (or, for the first, to the start): every byte written
// from the key up to the next key, and the time from the key to the last byte.
struct Frame {
    std::size_t bytes = 0;
    Nanos latency = -1;  // -1: nothing was written
};

// keys.size() + 1 frames: the start, then one per key.
std::vector<Frame> splitFrames(const Recording& recording);

// Nearest-rank percentile (p in 0..100) and median; 0 for no values.
double percentile(std::vector<double> values, double p);
double median(std::vector<double> values);

}  // namespace bench
