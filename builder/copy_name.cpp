/*
 * Splits a copy file name at its first dot and tests the parts against the DOS 8.3 rules and the
 * header's own limit. checkCopyName runs its tests in order and returns at the first that fails,
 * so a name with several faults is reported for one only; an empty Status means it passed. The two
 * helpers judge a single character and the part before the dot.
 */
#include "builder/copy_name.hpp"

#include <cctype>
#include <cstring>

namespace builder {

namespace {

bool dosNameCharacter(char c) {
    // The cast matters: isalnum is undefined for a negative value, which a plain char from 80h up
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// DOS opens these devices whatever the extension, so a copy would go to the
// console, the printer or a serial line instead of a file.
bool deviceName(const std::string& base) {
    static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1", "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    std::string upper;
    for (char c : base) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : devices)
        if (upper == device) return true;
    return false;
}

}  // namespace

documentfile::Status checkCopyName(const std::string& name) {
    if (name.empty()) return documentfile::refused("the copy file name is empty");
    // The viewer refuses such a name on every machine (core/plain_file_name.hpp).
    if (name[0] == '-') return documentfile::refused("the copy file name " + name + " begins with '-', which a command takes for an option");
    // Tighter than 8.3 itself: LONGNAME.TXT fits that pattern with 12 characters but is refused
    // here.
    if (name.size() > COPY_NAME_LONGEST)
        return documentfile::refused("the copy file name " + name + " has " + std::to_string(name.size()) +
                            " characters; the header holds at most " + std::to_string(COPY_NAME_LONGEST));
    const std::size_t dot = name.find('.');
    // Without a dot, find gives npos and substr takes the whole name.
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    const std::string notDos = "the copy file name " + name + " is not a DOS 8.3 name: ";
    if (base.empty() || base.size() > 8) return documentfile::refused(notDos + "the name before the dot needs 1 to 8 characters");
    if (dot != std::string::npos && (extension.empty() || extension.size() > 3))
        return documentfile::refused(notDos + "the extension after the dot needs 1 to 3 characters");
    // This also catches a second dot: A.B.C splits into A and B.C, which passes the length test,
    // but the dot is no permitted character.
    for (char c : base + extension)
        if (!dosNameCharacter(c)) return documentfile::refused(notDos + "'" + std::string(1, c) + "' cannot stand in it");
    if (deviceName(base)) return documentfile::refused(notDos + base + " is a DOS device");
    return {};
}

}  // namespace builder
