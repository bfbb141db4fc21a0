// Runs one core operation a given number of times and nothing else, for
// counting its instructions under callgrind: the count for N runs less the
// count for none, over N.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/core/core_machine.hpp"
#include "core/document/image.hpp"

namespace {
unsigned long sink = 0;  // keeps the expansions from being optimised away
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: core_ops page-top|page-end|find-nothing|repeat|expand COUNT\n");
        return 2;
    }
    const char* op = argv[1];
    const long count = std::atol(argv[2]);
    const std::vector<std::uint8_t> image = bench::manualImage(65535);  // outlives the machine
    bench::CoreMachine m(image);
    if (std::strcmp(op, "find-nothing") == 0) m.setFindPattern("zqxj");
    if (std::strcmp(op, "repeat") == 0) {
        m.setFindPattern("help number");
        bench::findFromTop();
    }
    struct Op {
        const char* name;
        void (*run)();
    } ops[] = {
        {"page-top", [] { bench::drawPageAt(0); }},
        {"page-end", [] { bench::drawPageAt(core::document.lineCount - 24); }},
        {"find-nothing", bench::findFromTop},
        {"repeat", bench::repeatFind},
        {"expand", [] { sink += bench::expandNext(); }},
    };
    void (*run)() = nullptr;
    for (const Op& o : ops) {
        if (std::strcmp(o.name, op) == 0) run = o.run;
    }
    if (!run) {
        std::fprintf(stderr, "core_ops: unknown operation %s\n", op);
        return 2;
    }
    for (long i = 0; i < count; ++i) run();
    return sink == 1 ? 1 : 0;
}
