/*
 * Assigns each recorded chunk to the key it answers in one forward pass, and reduces lists of
 * figures to a percentile or a median by sorting a copy.
 */
#include "bench/recording.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace bench {

Nanos nowNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<Nanos>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::vector<Frame> splitFrames(const Recording& recording) {
    std::vector<Frame> frames(recording.keys.size() + 1);
    std::size_t frame = 0;
    auto frameStart = [&](std::size_t f) { return f == 0 ? recording.started : recording.keys[f - 1]; };
    // Chunks and keys must be in time order, as the frame index only moves forward. A chunk
    // stamped exactly at a key counts for that key.
    for (const Chunk& chunk : recording.chunks) {
        while (frame < recording.keys.size() && chunk.at >= recording.keys[frame]) ++frame;
        if (chunk.bytes.empty()) continue;
        frames[frame].bytes += chunk.bytes.size();
        // Each later chunk overwrites this, leaving the time to the last byte.
        frames[frame].latency = chunk.at - frameStart(frame);
    }
    return frames;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // p 99 of 50 values gives ceil(49.5) = 50, the largest; p 0 gives rank 0, lifted to 1.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    if (rank < 1) rank = 1;
    return values[std::min(rank, values.size()) - 1];
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
