#pragma once
// What the builder replaced: characters code page 437 lacks and control
// characters. The build reports them once: the count, how many of them
// became "?" for want of anything better, and the first few of those (or of
// all, when none did) with their place; --strict refuses the text at the
// first replacement instead.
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
    std::size_t unknown = 0;                // of them, those that became "?"
    std::vector<Replacement> first;         // at most REPLACEMENTS_SHOWN
    std::vector<Replacement> firstUnknown;  // at most REPLACEMENTS_SHOWN

    // `isUnknown`: the character became "?" for want of anything better.
    void add(const SourcePlace& at, char32_t character, const std::string& became, bool isUnknown);
    // Whether a replacement would be one of those shown.
    bool placesWanted(bool unknown) const;
};

// The lines for standard error: none when nothing was replaced.
std::vector<std::string> replacementNotes(const ReplacementLog& log, const std::string& fileName);

// The refusal of --strict, at the first replacement.
documentfile::Diagnostic strictRefusal(const ReplacementLog& log, const std::string& fileName);

}  // namespace builder
