// The builder on the largest documents the line limit allows, timed by Google
// Benchmark: 65535 lines of text, the same text with lines too wide to keep,
// and a Markdown file that renders to nearly as many rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "builder/build_document.hpp"

namespace {

// A line of the sample text: words, accented letters the code page holds, and
// now and then a character it lacks (© becomes "(C)").
std::string sampleLine(unsigned n, std::size_t width) {
    static const char* const words[] = {"the", "viewer", "shows", "café", "Straße", "über", "document", "page",
                                        "résumé", "of", "text", "screen", "and", "line", "naïve", "keys"};
    std::string line = n % 10 == 0 ? "© " : "";
    std::size_t columns = line.empty() ? 0 : 4;
    for (unsigned i = n;; i = i * 7 + 3) {
        const std::string word = words[i % 16];
        std::size_t cells = 0;
        for (const char c : word) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (columns + cells + 1 > width) break;
        line += word + " ";
        columns += cells + 1;
    }
    return line;
}

std::string sampleText(std::size_t lines, std::size_t width) {
    std::string text;
    for (unsigned n = 0; n < lines; ++n) text += sampleLine(n, width) + "\n";
    return text;
}

// Headings, paragraphs, lists and code that render to about 64000 rows.
std::string sampleMarkdown() {
    std::string text;
    for (unsigned section = 0; section < 4400; ++section) {
        text += "## Section " + std::to_string(section) + "\n\n";
        text += sampleLine(section, 300) + "**strong** and `code`.\n\n";
        for (unsigned item = 0; item < 3; ++item) text += "- " + sampleLine(section + item, 60) + "\n";
        text += "\n```\n" + sampleLine(section, 70) + "\n```\n\n";
    }
    return text;
}

void build(benchmark::State& state, const std::string& text, const std::string& name) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::size_t lines = 0;
    for (auto _ : state) {
        const builder::BuildResult built = builder::buildDocument(bytes, name);
        if (!built.ok()) {
            state.SkipWithError(built.error().c_str());
            break;
        }
        const std::vector<std::uint8_t>& image = built.value().image;
        lines = image.size() > 4 ? image[3] | (image[4] << 8) : 0;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void largestText(benchmark::State& state) {
    static const std::string text = sampleText(65535, 80);
    build(state, text, "largest.txt");
}
BENCHMARK(largestText)->Name("text-65535-lines")->Unit(benchmark::kMillisecond);

void wrappedText(benchmark::State& state) {
    static const std::string text = sampleText(65535 / 3, 230);  // each line wraps to three rows
    build(state, text, "wide.txt");
}
BENCHMARK(wrappedText)->Name("text-wrapped-to-65535-rows")->Unit(benchmark::kMillisecond);

void largestMarkdown(benchmark::State& state) {
    static const std::string text = sampleMarkdown();
    build(state, text, "large.md");
}
BENCHMARK(largestMarkdown)->Name("markdown-large")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
