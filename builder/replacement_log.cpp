/*
 * Tallies replaced characters and turns the tally into messages. Each call to add raises the
 * counts and may keep the place; once the text has been read, replacementNotes builds a summary
 * line followed by one located line per kept entry. strictRefusal instead makes a single error
 * from the earliest entry.
 */
#include "builder/replacement_log.hpp"

#include "builder/character_name.hpp"
#include "codec/cp437.hpp"
#include "codec/hex.hpp"

namespace builder {

namespace {

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

std::string described(char32_t cp) {
    if (isControl(cp)) return "the control character " + hex::suffixed(cp, 2);
    return characterName(cp);
}

std::string shown(const std::string& became) {
    if (became.empty()) return "was left out";
    return "became '" + cp437::displayUtf8(reinterpret_cast<const std::uint8_t*>(became.data()), became.size()) + "'";
}

}  // namespace

// The counts go on rising after the lists are full, so a note can give the true total beside five
// places. An unknown character goes in both lists, each with its own limit: one that comes sixth
// overall can still be the first in firstUnknown.
void ReplacementLog::add(const SourcePlace& at, char32_t character, const std::string& became, bool isUnknown) {
    ++count;
    if (first.size() < REPLACEMENTS_SHOWN) first.push_back({at, character, became});
    if (!isUnknown) return;
    ++unknown;
    if (firstUnknown.size() < REPLACEMENTS_SHOWN) firstUnknown.push_back({at, character, became});
}

// Mirrors the two size checks in add and must change with them. With first full, only an unknown
// character can still be wanted.
bool ReplacementLog::placesWanted(bool unknown) const {
    return first.size() < REPLACEMENTS_SHOWN || (unknown && firstUnknown.size() < REPLACEMENTS_SHOWN);
}

std::vector<std::string> replacementNotes(const ReplacementLog& log, const std::string& fileName) {
    if (log.count == 0) return {};
    std::vector<std::string> notes;
    const bool one = log.count == 1;
    // Of 7 replacements with 2 unknown, only those 2 are listed and no "the first" is added; with
    // none unknown, the first 5 of 7 are.
    const std::vector<Replacement>& listed = log.unknown > 0 ? log.firstUnknown : log.first;
    const std::size_t among = log.unknown > 0 ? log.unknown : log.count;
    std::string unknown;
    if (log.unknown > 0 && log.unknown < log.count) unknown = "; " + std::to_string(log.unknown) + " became '?'";
    else if (log.unknown > 0) unknown = "; " + std::string(one ? "it" : "all") + " became '?'";
    notes.push_back(fileName + ": replaced " + std::to_string(log.count) + (one ? " character" : " characters") +
                    " that the PC cannot show (--strict refuses " + (one ? "it" : "them") + " instead)" + unknown +
                    (among > listed.size() ? "; the first " + std::to_string(listed.size()) + ":" : ":"));
    for (const Replacement& r : listed) notes.push_back(locatedText(fileName, r.at, described(r.character) + " " + shown(r.became)));
    return notes;
}

documentfile::Diagnostic strictRefusal(const ReplacementLog& log, const std::string& fileName) {
    // Needs at least one logged replacement, since front() on an empty vector is undefined.
    const Replacement& r = log.first.front();
    return documentfile::located(locatedText(fileName, r.at, described(r.character) + (isControl(r.character)
                                                                               ? " cannot stand in a document"
                                                                               : " has no code page 437 form")));
}

}  // namespace builder
