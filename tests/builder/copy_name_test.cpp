/*
 * Checks which names builder::checkCopyName takes and refuses: every name in the first list must
 * pass, and each in the second must fail with an error that holds the given fragment of its
 * reason.
 */
#include "builder/copy_name.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CopyName, DosNamesOfTenCharactersAtMost) {
    // README.TXT and 12345678.9 have exactly ten characters, dot included; ABCDEFGH.TX below keeps
    // within 8 and 3 but has eleven, so it fails.
    for (const char* good : {"README.TXT", "A", "MANUAL.DOC", "readme.txt", "12345678.9", "XY-Z~1.$$$"})
        EXPECT_TRUE(builder::checkCopyName(good).ok()) << good << ": " << builder::checkCopyName(good).error();
    const std::pair<const char*, const char*> bad[] = {
        {"", "empty"},
        {"ABCDEFGH.TX", "has 11 characters"},
        {"ABCDEFGHI", "before the dot needs 1 to 8"},
        {".TXT", "before the dot needs 1 to 8"},
        {"READ.", "after the dot needs 1 to 3"},
        {"RE.M.T", "'.' cannot stand"},
        {"A B.TXT", "' ' cannot stand"},
        {"..", "before the dot"},
        {"A\\B", "'\\' cannot stand"},
        {"C:X", "':' cannot stand"},
        {"PRN.TXT", "PRN is a DOS device"},
        {"con", "con is a DOS device"},
        {"-RF", "begins with '-'"},
        {"-", "begins with '-'"},
    };
    for (const auto& [name, problem] : bad)
        EXPECT_NE(builder::checkCopyName(name).error().find(problem), std::string::npos)
            << name << ": " << builder::checkCopyName(name).error();
}

}  // namespace
