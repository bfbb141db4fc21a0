#pragma once
// What the builder replaced: characters code page 437 lacks and control
// characters. The build reports them once, the count and the first few with
// their place; --strict refuses the text at the first one instead.
#include <cstddef>
#include <string>
#include <vector>

#include "documentfile/result.hpp"
#include "builder/source_index.hpp"

namespace builder {

constexpr std::size_t REPLACEMENTS_SHOWN = 5;

struct Replacement {
    SourcePlace at;
    char32_t character = 0;
    std::string became;  // code page 437 bytes; empty when left out
};

struct ReplacementLog {
    std::size_t count = 0;
    std::vector<Replacement> first;  // at most REPLACEMENTS_SHOWN

    void add(const SourcePlace& at, char32_t character, const std::string& became);
};

// The lines for standard error: none when nothing was replaced.
std::vector<std::string> replacementNotes(const ReplacementLog& log, const std::string& fileName);

// The refusal of --strict, at the first replacement.
app::Diagnostic strictRefusal(const ReplacementLog& log, const std::string& fileName);

}  // namespace builder
