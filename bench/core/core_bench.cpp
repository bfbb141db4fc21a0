// The core's hot operations on the emulated PC, timed by Google Benchmark.
// Named as core_ops names them, so that times and instruction counts meet.
#include <benchmark/benchmark.h>

#include "bench/core/core_machine.hpp"
#include "core/document/image.hpp"

namespace {

// Built on first use and then shared, so its cost falls in the set-up before a timed loop; being
// static, it outlives each machine that refers to it.
const std::vector<std::uint8_t>& largeImage() {
    static const std::vector<std::uint8_t> image = bench::manualImage(65535);
    return image;
}

void pageAtTop(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    for (auto _ : state) bench::drawPageAt(0);
}
BENCHMARK(pageAtTop)->Name("page-top");

void pageAtEnd(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    for (auto _ : state) bench::drawPageAt(core::document.lineCount - 24);
}
BENCHMARK(pageAtEnd)->Name("page-end");

void findNothing(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    m.setFindPattern("zqxj");
    for (auto _ : state) bench::findFromTop();
}
BENCHMARK(findNothing)->Name("find-nothing")->Unit(benchmark::kMicrosecond);

void repeat(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    m.setFindPattern("help number");
    // An untimed first find, so that the loop measures going on from a match.
    bench::findFromTop();
    for (auto _ : state) bench::repeatFind();
}
BENCHMARK(repeat)->Name("repeat");

void expand(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    // expandNext moves on one record per call, so the time is an average over differing lines.
    for (auto _ : state) benchmark::DoNotOptimize(bench::expandNext());
}
BENCHMARK(expand)->Name("expand");

}  // namespace

BENCHMARK_MAIN();
