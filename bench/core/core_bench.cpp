// The core's hot operations on the emulated PC, timed by Google Benchmark.
#include <benchmark/benchmark.h>

#include "bench/core/core_machine.hpp"
#include "document/image.hpp"

namespace {

const std::vector<std::uint8_t>& largeImage() {
    static const std::vector<std::uint8_t> image = bench::manualImage(65535);
    return image;
}

void pageAtTop(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    for (auto _ : state) bench::drawPageAt(0);
}
BENCHMARK(pageAtTop)->Name("page drawn into video memory, line 0");

void pageAtEnd(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    for (auto _ : state) bench::drawPageAt(document.lineCount - 24);
}
BENCHMARK(pageAtEnd)->Name("page drawn into video memory, last page of 65535");

void findNothing(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    m.setFindPattern("zqxj");
    for (auto _ : state) bench::findFromTop();
}
BENCHMARK(findNothing)->Name("find through 65535 lines, no match")->Unit(benchmark::kMicrosecond);

void repeat(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    m.setFindPattern("help number");
    bench::findFromTop();
    for (auto _ : state) bench::repeatFind();
}
BENCHMARK(repeat)->Name("repeat find (\"help number\")");

void expand(benchmark::State& state) {
    bench::CoreMachine m(largeImage());
    for (auto _ : state) benchmark::DoNotOptimize(bench::expandNext());
}
BENCHMARK(expand)->Name("expandRecord");

}  // namespace

BENCHMARK_MAIN();
