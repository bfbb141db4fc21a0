// The host's own terminfo reader held against libtinfo: every description
// installed, made-up files of both formats with cancelled, extended and
// damaged parts, and the folders in the order ncurses searches them.
#include <curses.h>
#include <term.h>
#undef columns
#undef lines

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/tty/terminfo_search.hpp"

// libtinfo keeps its list of folders for good, and drops a copy of it when
// the environment changes: its own, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libtinfo.so"; }

namespace {

namespace fs = std::filesystem;

// Every capability the host reads, by its name and its position.
struct Named {
    const char* name;
    // Only our reader uses the position, libtinfo goes by the name; a wrong pair would compare two
    // different capabilities.
    int index;
};
constexpr Named FLAGS[] = {{"am", terminfo::am}, {"xenl", terminfo::xenl}, {"gn", terminfo::gn},
                           {"hc", terminfo::hc}, {"bce", terminfo::bce}};
constexpr Named NUMBERS[] = {{"colors", terminfo::colors}};
constexpr Named STRINGS[] = {
    {"csr", terminfo::csr},     {"hpa", terminfo::hpa},     {"cup", terminfo::cup},     {"civis", terminfo::civis},
    {"cnorm", terminfo::cnorm}, {"smcup", terminfo::smcup}, {"ech", terminfo::ech},     {"rmcup", terminfo::rmcup},
    {"kdch1", terminfo::kdch1}, {"kcud1", terminfo::kcud1}, {"kf1", terminfo::kf1},     {"kf2", terminfo::kf2},
    {"kf3", terminfo::kf3},     {"kf4", terminfo::kf4},     {"kf5", terminfo::kf5},     {"kf6", terminfo::kf6},
    {"kf7", terminfo::kf7},     {"kf8", terminfo::kf8},     {"kf9", terminfo::kf9},     {"kf10", terminfo::kf10},
    {"kf11", terminfo::kf11},   {"kf12", terminfo::kf12},   {"khome", terminfo::khome}, {"kich1", terminfo::kich1},
    {"kcub1", terminfo::kcub1}, {"knp", terminfo::knp},     {"kpp", terminfo::kpp},     {"kcuf1", terminfo::kcuf1},
    {"kcuu1", terminfo::kcuu1}, {"rmkx", terminfo::rmkx},   {"smkx", terminfo::smkx},   {"indn", terminfo::indn},
    {"kend", terminfo::kend},   {"kmous", terminfo::kmous},
};

// A missing string is shown without quotes, so it stays distinct from an empty one, which is shown
// as "".
std::string shown(const char* s) { return s == nullptr ? "(none)" : "\"" + std::string(s) + "\""; }

// What a reader gives for those capabilities, one line each, comparable as text.
std::string libtinfoReading(const char* name) {
    // With a place to put the error, setupterm returns a failure; given a null pointer it would
    // print a message and end the test program.
    int error = 0;
    const int status = setupterm(name, -1, &error);
    std::string out;
    if (status == OK) {
        // tigetstr has two answers without a string: null for an absent or cancelled capability,
        // and -1 for a name it does not know as a string, as Ss is where the description lacks it.
        // Both become null, which is what our reader gives.
        const auto text = [](char* s) { return s == reinterpret_cast<char*>(-1) ? nullptr : s; };
        for (const Named& f : FLAGS) out += std::string(f.name) + "=" + std::to_string(tigetflag(f.name)) + "\n";
        for (const Named& n : NUMBERS) out += std::string(n.name) + "=" + std::to_string(tigetnum(n.name)) + "\n";
        for (const Named& s : STRINGS) out += std::string(s.name) + "=" + shown(text(tigetstr(s.name))) + "\n";
        out += "Ss=" + shown(text(tigetstr("Ss"))) + "\n";
    }
    // Each setupterm allocates a terminal and makes it current. It is freed here, after a failed
    // call too if one is set, and only once the strings have been copied into out, since they
    // point into it.
    if (cur_term != nullptr) del_curterm(cur_term);
    return status == OK ? out : "no description\n";
}

std::string ourReading(const char* name) {
    // The lines must have the same order and form as in libtinfoReading, because the two texts are
    // compared whole. A capability added to one function has to be added to the other.
    terminfo::Entry entry;
    if (!terminfo::findEntry(name, entry)) return "no description\n";
    std::string out;
    for (const Named& f : FLAGS) out += std::string(f.name) + "=" + std::to_string(flagOf(entry, f.index)) + "\n";
    for (const Named& n : NUMBERS) out += std::string(n.name) + "=" + std::to_string(numberOf(entry, n.index)) + "\n";
    for (const Named& s : STRINGS) out += std::string(s.name) + "=" + shown(stringOf(entry, s.index)) + "\n";
    out += "Ss=" + shown(extendedString(entry, "Ss")) + "\n";
    return out;
}

TEST(TerminfoReader, PositionsAreNcursesOwn) {
    // boolnames, numnames and strnames are ncurses' own tables in the order of the compiled file,
    // so they prove the positions the other tests rest on.
    for (const Named& f : FLAGS) EXPECT_STREQ(boolnames[f.index], f.name);
    for (const Named& n : NUMBERS) EXPECT_STREQ(numnames[n.index], n.name);
    for (const Named& s : STRINGS) EXPECT_STREQ(strnames[s.index], s.name);
}

TEST(TerminfoReader, EveryInstalledDescriptionReadsAsLibtinfoReadsIt) {
    // A set, because the same name can lie in both folders and the readers search by name: one
    // comparison is enough. Aliases that are links to a file count as names of their own.
    std::set<std::string> names;
    for (const char* folder : {"/lib/terminfo", "/usr/share/terminfo"})
        if (fs::is_directory(folder))
            for (const auto& file : fs::recursive_directory_iterator(folder))
                if (file.is_regular_file()) names.insert(file.path().filename());
    // Without this a machine with only a handful of descriptions would pass with next to nothing
    // compared.
    ASSERT_GT(names.size(), 500u) << "ncurses-term is not installed";
    int found = 0;
    for (const std::string& name : names) {
        const std::string theirs = libtinfoReading(name.c_str());
        EXPECT_EQ(ourReading(name.c_str()), theirs) << name;
        if (theirs != "no description\n") ++found;
    }
    // The two bounds together show that both outcomes were met: over 500 names with a description,
    // and at least one that libtinfo turns down.
    EXPECT_GT(found, 500);
    EXPECT_LT(found, static_cast<int>(names.size())) << "no generic or hard-copy entries among them";
}

// A description file as tic writes one.
std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Low half first. Negative values keep their two's complement bytes: -7 becomes F9 FF FF FF.
std::string le32(int v) { return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF); }
// As 16-bit offsets or numbers the two marks are written FF FF and FE FF.
constexpr int ABSENT = -1;
constexpr int CANCELLED = -2;

// The offset here is only a mark for the kind of entry; the real one is worked out in stringPart
// from where the value lands in the table.
struct Str {
    int offset;  // ABSENT, CANCELLED, or 0 for the value
    std::string value;
};
Str text(const std::string& s) { return {0, s}; }

// The offsets of `strings` and the table they point into.
std::pair<std::string, std::string> stringPart(const std::vector<Str>& strings) {
    // For "ab", an absent string and "c" the offsets are 0, -1 and 3, and the table is ab, NUL, c,
    // NUL: a string without a value takes an offset but no room in the table.
    std::string offsets;
    std::string table;
    for (const Str& s : strings) {
        // The offset has to be taken before the value is appended, while the table's size is still
        // the place where the value will start.
        offsets += le16(s.offset < 0 ? s.offset : static_cast<int>(table.size()));
        if (s.offset >= 0) table += s.value + '\0';
    }
    return {offsets, table};
}

// Capabilities outside the fixed positions, which therefore carry their names with them. A file
// stores the names apart from the values, so the order within each list is what ties them
// together.
struct Extended {
    std::vector<std::pair<std::string, int>> flags;
    std::vector<std::pair<std::string, int>> numbers;
    std::vector<std::pair<std::string, Str>> strings;
};

// Builds the file's bytes in the order a reader expects: six 16-bit header fields, names, flags of
// one byte, numbers, string offsets, string table and then, if given, the extended part. The wide
// format changes the magic number and the width of the numbers; counts and offsets stay 16 bits.
std::string description(bool wide, const std::vector<int>& flags, const std::vector<int>& numbers,
                        const std::vector<Str>& strings, const std::optional<Extended>& ext = {}) {
    const std::string names = "probe|a made-up terminal";
    const auto number = [&](int v) { return wide ? le32(v) : le16(v); };
    const auto [offsets, table] = stringPart(strings);
    // The size of the names counts their closing NUL: 24 characters are written as 25.
    std::string out = le16(wide ? 01036 : 0432) + le16(static_cast<int>(names.size()) + 1) +
                      le16(static_cast<int>(flags.size())) + le16(static_cast<int>(numbers.size())) +
                      le16(static_cast<int>(strings.size())) + le16(static_cast<int>(table.size()));
    out += names + '\0';
    for (int f : flags) out += static_cast<char>(f);
    // Numbers start at an even position. The header, names and five flags make 12 + 25 + 5 = 42
    // and need no filler; with eight flags it would be 45 and one byte goes in.
    if (out.size() % 2 != 0) out += '\0';
    for (int n : numbers) out += number(n);
    out += offsets + table;
    if (!ext) return out;
    // The string table may end at an odd position, and the extended header has to start at an even
    // one.
    if (out.size() % 2 != 0) out += '\0';
    std::vector<Str> values;
    std::vector<Str> extNames;
    // Names go in as flags, then numbers, then strings, the same order as the values; otherwise a
    // reader would give a value the wrong name.
    for (const auto& [name, value] : ext->flags) extNames.push_back(text(name));
    for (const auto& [name, value] : ext->numbers) extNames.push_back(text(name));
    for (const auto& [name, value] : ext->strings) {
        values.push_back(value);
        extNames.push_back(text(name));
    }
    const auto [valueOffsets, valueTable] = stringPart(values);
    const auto [nameOffsets, nameTable] = stringPart(extNames);
    // Five fields: flags, numbers, strings, entries in the offset lists, and bytes in the table.
    // For WITH_SS that is 1, 1, 2, then 2 values + 4 names = 6, and 16 bytes of values + 12 of
    // names = 28. A cancelled string still counts as an entry.
    out += le16(static_cast<int>(ext->flags.size())) + le16(static_cast<int>(ext->numbers.size())) +
           le16(static_cast<int>(values.size())) + le16(static_cast<int>(values.size() + extNames.size())) +
           le16(static_cast<int>(valueTable.size() + nameTable.size()));
    for (const auto& [name, value] : ext->flags) out += static_cast<char>(value);
    // The extended header is 10 bytes long and starts at an even position, so the count of flags
    // alone decides whether a filler is needed.
    if (ext->flags.size() % 2 != 0) out += '\0';
    for (const auto& [name, value] : ext->numbers) out += number(value);
    // Name offsets count from the first name, not from the start of the table. In WITH_SS the name
    // AX has offset 0 though it lies 16 bytes in, behind the values.
    return out + valueOffsets + nameOffsets + valueTable + nameTable;
}

// Strings up to kmous, most of them absent.
std::vector<Str> someStrings(std::vector<std::pair<int, Str>> set) {
    // The list ends at kmous, so the positions passed in must not go beyond it: the loop writes
    // without a check.
    std::vector<Str> strings(terminfo::kmous + 1, Str{ABSENT, ""});
    for (auto& [index, value] : set) strings[static_cast<std::size_t>(index)] = value;
    return strings;
}

const std::vector<int> SOME_FLAGS = {0, 1, 0, 0, 1};  // am, xenl
const Extended WITH_SS = {{{"AX", 1}}, {{"U8", 1}}, {{"Se", text("\x1b[2 q")}, {"Ss", text("\x1b[%p1%d q")}}};

// Gives each test an empty folder of its own and an environment with none of the three variables
// that steer the search. Both readers run in this process, so a setenv in a test reaches both of
// them.
class TerminfoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the folder's real name
        // over the X's.
        char pattern[] = "/tmp/selfdoc-terminfo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* v : {"TERMINFO", "HOME", "TERMINFO_DIRS"}) {
            const char* old = getenv(v);
            // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can
            // unset it again instead of leaving it set to nothing.
            saved.emplace_back(v, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        fs::remove_all(dir);
    }
    void put(const std::string& folder, const std::string& name, const std::string& bytes) {
        // Descriptions lie in a folder named after their first letter: probe in ti goes to
        // ti/p/probe.
        const fs::path file = fs::path(dir) / folder / name.substr(0, 1) / name;
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a reader opens it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string at(const std::string& folder) const { return dir + "/" + folder; }
    // Both readings alike, and ours.
    std::string reading(const char* name) {
        const std::string ours = ourReading(name);
        EXPECT_EQ(ours, libtinfoReading(name)) << name;
        return ours;
    }
    std::string line(const char* name, const std::string& cap) {
        const std::string all = reading(name);
        // The line break in front keeps "cup" from matching inside "smcup". The first line has
        // none before it, so "am" is not found and falls back to the first line, which is its own;
        // "no description" comes back the same way.
        const std::size_t at = all.find("\n" + cap + "=");
        return at == std::string::npos ? all.substr(0, all.find('\n')) : all.substr(at + 1, all.find('\n', at + 1) - at - 1);
    }
    std::string dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(TerminfoFolder, BothFormatsCancelledValuesAndExtendedNames) {
    setenv("TERMINFO", at("ti").c_str(), 1);
    // The list has to reach the position of colors; the numbers ahead of it are absent.
    const std::vector<int> colours(terminfo::colors + 1, ABSENT);
    auto numbers = [&](int c) {
        auto n = colours;
        n[terminfo::colors] = c;
        return n;
    };
    const auto strings = someStrings({{terminfo::cup, text("\x1b[%i%p1%d;%p2%dH")}, {terminfo::smcup, {CANCELLED, ""}},
                                      {terminfo::kmous, text("\x1b[<")}});
    // The name is also the file's name, and the expected text is the whole line for cap. The
    // values sit at the edges of the formats: 0x1000000 is 16777216 and needs the wide one, -7
    // must read like an absent number, and a flag counts as set only when its byte is 1, so 2
    // reads as 0.
    struct Case {
        const char* name;
        std::string bytes;
        const char* cap;
        const char* expected;
    } cases[] = {
        {"narrow", description(false, SOME_FLAGS, numbers(256), strings), "colors", "colors=256"},
        {"wide", description(true, SOME_FLAGS, numbers(0x1000000), strings), "colors", "colors=16777216"},
        {"wide-max", description(true, SOME_FLAGS, numbers(32767), strings), "colors", "colors=32767"},
        {"cancelled-number", description(false, SOME_FLAGS, numbers(CANCELLED), strings), "colors", "colors=-1"},
        {"negative-number", description(true, SOME_FLAGS, numbers(-7), strings), "colors", "colors=-1"},
        {"cancelled-string", description(false, SOME_FLAGS, numbers(8), strings), "smcup", "smcup=(none)"},
        {"address", description(false, SOME_FLAGS, numbers(8), strings), "cup", "cup=\"\x1b[%i%p1%d;%p2%dH\""},
        {"cancelled-flag", description(false, {0, -2, 0, 0, 1}, numbers(8), strings), "am", "am=0"},
        {"flag-of-two", description(false, {0, 2, 0, 0, 1}, numbers(8), strings), "am", "am=0"},
        {"cancelled-generic", description(false, {0, 1, 0, 0, 0, 0, -2}, numbers(8), strings), "gn", "gn=0"},
        {"generic-of-two", description(false, {0, 1, 0, 0, 0, 0, 2}, numbers(8), strings), "gn", "gn=0"},
        {"few-parts", description(false, {1}, {}, {}), "xenl", "xenl=0"},
        {"extended", description(false, SOME_FLAGS, numbers(8), strings, WITH_SS), "Ss", "Ss=\"\x1b[%p1%d q\""},
        {"extended-wide", description(true, SOME_FLAGS, numbers(8), strings, WITH_SS), "Ss", "Ss=\"\x1b[%p1%d q\""},
        {"extended-cancelled",
         description(false, SOME_FLAGS, numbers(8), strings, Extended{{}, {}, {{"Ss", {CANCELLED, ""}}}}), "Ss",
         "Ss=(none)"},
        {"extended-odd-flags",
         description(false, SOME_FLAGS, numbers(8), strings,
                     Extended{{{"AX", 1}, {"XT", 1}, {"Su", 1}}, {}, {{"Ss", text("\x1b[ q")}}}),
         "Ss", "Ss=\"\x1b[ q\""},
        {"generic", description(false, {0, 0, 0, 0, 0, 0, 1}, numbers(8), strings), "am", "no description"},
        {"hard-copy", description(false, {0, 1, 0, 0, 0, 0, 0, 1}, numbers(8), strings), "am", "no description"},
    };
    for (const Case& c : cases) {
        put("ti", c.name, c.bytes);
        // Only one line is compared here, but line() goes through reading(), which also holds the
        // other capabilities against libtinfo.
        EXPECT_EQ(line(c.name, c.cap), c.expected) << c.name;
    }
}

TEST_F(TerminfoFolder, DamagedFilesAreNoDescription) {
    setenv("TERMINFO", at("ti").c_str(), 1);
    const auto strings = someStrings({{terminfo::cup, text("\x1b[H")}});
    const std::string good = description(false, SOME_FLAGS, {8}, strings, WITH_SS);
    // Header, names, flags and the one number; then the string offsets, the table and the extended part.
    const std::size_t offsetsStart = 12 + 25 + 5 + 2;
    const std::size_t tableStart = offsetsStart + 2 * strings.size();
    // The table holds just ESC [ H and its NUL, four bytes, so the extended part follows without a
    // filler.
    const std::size_t extendedStart = tableStart + 4;
    const auto patched = [&](std::size_t at, const std::string& bytes) {
        // Overwrites bytes without changing the length, so the positions behind them still hold.
        // In the header 0 is the magic number, 4 the count of flags, 8 the count of strings and 10
        // the table's size; tableStart + 3 is the NUL that ends the only string.
        return good.substr(0, at) + bytes + good.substr(at + bytes.size());
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;  // the first line read, or the string at cup
    } cases[] = {
        {"empty", "", "no description"},
        {"bad-magic", patched(0, le16(0433)), "no description"},
        {"header-part", good.substr(0, 11), "no description"},
        {"truncated-flags", good.substr(0, 12 + 25 + 2), "no description"},
        {"truncated-strings", good.substr(0, tableStart + 2), "no description"},
        {"too-many-flags", patched(4, le16(45)), "no description"},
        {"too-many-strings", patched(8, le16(415)), "no description"},
        {"negative-table", patched(10, le16(-3)), "no description"},
        {"extended-negative", patched(extendedStart, le16(-1)), "no description"},
        {"extended-truncated", good.substr(0, good.size() - 3), "no description"},
        {"garbage", std::string(4000, '\xff'), "no description"},
        // Short of a whole extended header there is none; the rest stands.
        {"extended-header-short", good.substr(0, extendedStart + 5), "cup=\"\x1b[H\""},
        // An offset past the table, or a string without its end, is no string.
        {"offset-beyond", patched(offsetsStart + 2 * terminfo::cup, le16(400)), "cup=(none)"},
        {"unended", patched(tableStart + 3, "x"), "cup=(none)"},
    };
    for (const Case& c : cases) {
        put("ti", c.name, c.bytes);
        EXPECT_EQ(line(c.name, "cup"), c.expected) << c.name;
    }
}

TEST_F(TerminfoFolder, FoldersInNcursesOrder) {
    // The number of colours tells which folder's file was read; it fills the list so that it
    // stands at the position of colors too.
    const auto probe = [](int colours) { return description(false, SOME_FLAGS, std::vector<int>(14, colours), {}); };
    put("env", "probe", probe(1));
    put("home/.terminfo", "probe", probe(2));
    put("dir1", "probe", probe(3));
    put("dir2", "probe", probe(4));
    put("dir2", "xterm", probe(5));
    put("bad", "probe", "damaged");
    setenv("TERMINFO", at("env").c_str(), 1);
    setenv("HOME", at("home").c_str(), 1);
    setenv("TERMINFO_DIRS", (at("dir0") + ":" + at("dir1") + ":" + at("dir2")).c_str(), 1);
    EXPECT_EQ(line("probe", "colors"), "colors=1");
    // A damaged file does not end the search: the reader goes on to the folder under HOME and
    // finds 2.
    setenv("TERMINFO", at("bad").c_str(), 1);
    EXPECT_EQ(line("probe", "colors"), "colors=2");
    unsetenv("TERMINFO");
    setenv("HOME", at("nowhere").c_str(), 1);
    // dir0 was never made and is passed over; dir1 then comes before dir2, which would give 4.
    EXPECT_EQ(line("probe", "colors"), "colors=3");
    // Each value is a list; an empty folder in it stands for /etc/terminfo alone,
    // ahead of the system's list, so a folder after it still comes before /lib/terminfo.
    setenv("TERMINFO_DIRS", (":" + at("dir2")).c_str(), 1);
    // The system's own xterm has 8 colours, as checked below, so 5 can only come from dir2.
    EXPECT_EQ(line("xterm", "colors"), "colors=5");
    setenv("TERMINFO_DIRS", (at("dir0") + ":" + at("dir2")).c_str(), 1);
    setenv("HOME", (at("dir1") + ":" + at("home")).c_str(), 1);
    // HOME is split at the colon and "/.terminfo" belongs to its last part only, so dir1 itself is
    // searched first. Read as one path, HOME would lead nowhere and dir2 would give 4.
    EXPECT_EQ(line("probe", "colors"), "colors=3");
    setenv("TERMINFO_DIRS", "", 1);
    unsetenv("HOME");
    // With neither HOME nor a list of folders only the system's are left: they know xterm, but not
    // probe.
    EXPECT_EQ(line("xterm", "colors"), "colors=8");
    EXPECT_EQ(line("probe", "colors"), "no description");
}

// A name that could leave the folders names nothing, even where the path it
// would make holds a description.
TEST_F(TerminfoFolder, NamesThatLeaveTheFolderNameNothing) {
    const std::string good = description(false, SOME_FLAGS, std::vector<int>(14, 8), {});
    // This lands in ti/x/x/y, just where joining folder, first letter and name would lead, so only
    // a check of the name itself can turn it down.
    put("ti", "x/y", good);
    put("ti", "a:b", good);
    setenv("TERMINFO", at("ti").c_str(), 1);
    for (const std::string& name :
         {std::string("x/y"), std::string("/x/y"), std::string("a:b"), std::string("."), std::string("..")})
        EXPECT_EQ(reading(name.c_str()), "no description\n") << name;
    // (libtinfo takes an empty name for $TERM's.)
    EXPECT_EQ(ourReading(""), "no description\n");
}

// A pipe where a description would be is none, and no wait for a writer
// (libtinfo would wait: ours alone).
TEST_F(TerminfoFolder, APipeInPlaceOfADescriptionIsNone) {
    fs::create_directories(at("ti/p"));
    ASSERT_EQ(mkfifo(at("ti/p/pipe").c_str(), 0600), 0);
    put("home/.terminfo", "pipe", description(false, SOME_FLAGS, std::vector<int>(14, 2), {}));
    setenv("TERMINFO", at("ti").c_str(), 1);
    setenv("HOME", at("home").c_str(), 1);
    // The two colours come from the description under HOME, which shows that the pipe was passed
    // over and the search went on.
    EXPECT_NE(ourReading("pipe").find("colors=2\n"), std::string::npos);
}

}  // namespace
