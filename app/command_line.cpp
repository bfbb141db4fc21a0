/*
 * Reads a command's line with getopt_long and hands each option and operand to the command's
 * callbacks in the order they stand. The option table is turned into the letter string and long
 * table that getopt_long wants, and its codes are led back to table entries by byCode. Errors
 * don't stop the reading: the first one is kept in the result's usage status. getopt_long keeps
 * its state in globals, so two lines can't be read at the same time.
 */
#include "app/command_line.hpp"

#include <getopt.h>

namespace app {

namespace {

// getopt_long gives a long option as its place in the table, past any letter.
constexpr int LONG_BASE = 256;

const OptionSpec HELP_OPTION{"help", 'h', false};

std::string shortString(const std::vector<OptionSpec>& options) {
    // "-": every word in its place, operands too, whatever POSIXLY_CORRECT
    // says; ":": a missing value told apart from an unknown option.
    std::string letters = "-:";
    for (const OptionSpec& option : options) {
        // Options without a letter have 0 here, which would otherwise end the string early. The
        // build command's table with help added gives "-:o:h".
        if (option.letter == 0) continue;
        letters += option.letter;
        if (option.takesValue) letters += ':';
    }
    return letters;
}

std::vector<option> longTable(const std::vector<OptionSpec>& options) {
    std::vector<option> table;
    for (std::size_t i = 0; i < options.size(); ++i)
        table.push_back({options[i].name, options[i].takesValue ? required_argument : no_argument, nullptr,
                         LONG_BASE + static_cast<int>(i)});
    // getopt_long has no count of the entries; it stops at this one of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

const OptionSpec* byCode(const std::vector<OptionSpec>& options, int code) {
    // The reverse of longTable: code 258 is entry 2. Smaller codes are letters and are searched
    // for, so both ways of writing an option reach the same entry.
    if (code >= LONG_BASE) return &options[static_cast<std::size_t>(code - LONG_BASE)];
    for (const OptionSpec& option : options)
        if (option.letter != 0 && option.letter == code) return &option;
    return nullptr;
}

std::string shownName(const OptionSpec& option, int code) {
    return code >= LONG_BASE ? std::string("--") + option.name : std::string("-") + option.letter;
}

// A long option getopt_long did not take: unknown, or the beginning of more than one.
std::string unknownLong(const std::vector<OptionSpec>& options, const std::string& word) {
    // Takes what stands between the dashes and any "=": "--wid=60" gives "wid". Without "=", npos
    // less 2 is still far past the end, so the rest of the word is taken.
    const std::string name = word.substr(2, word.find('=') - 2);
    std::string candidates;
    int count = 0;
    for (const OptionSpec& option : options) {
        // Keeps the options whose names begin with what was typed. In the build command "--f" fits
        // format, f2 and f3, so the message lists all three.
        if (std::string(option.name).compare(0, name.size(), name) != 0) continue;
        candidates += (count++ == 0 ? "" : " or ") + std::string("--") + option.name;
    }
    if (count > 1) return "--" + name + " is short for more than one option: " + candidates;
    return "unknown option --" + name;
}

}  // namespace

CommandLine readCommandLine(const std::string& command, const Arguments& arguments,
                            const std::vector<OptionSpec>& commandOptions, const TakeOption& takeOption,
                            const TakeOperand& takeOperand) {
    std::vector<OptionSpec> options = commandOptions;
    options.push_back(HELP_OPTION);
    // The command's name fills the place of a program name, which getopt_long skips.
    std::vector<std::string> words{command};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, so it must not grow or change from here until the reading is
    // done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const std::string letters = shortString(options);
    const std::vector<option> table = longTable(options);

    CommandLine line;
    const auto note = [&line](documentfile::Status status) {
        // Keeps the first refusal; later ones, from callbacks or from getopt_long, are dropped.
        if (line.usage.ok() && !status.ok()) line.usage = std::move(status);
    };
    optind = 0;  // glibc: start afresh, as for a new program
    opterr = 0;  // the messages are ours
    for (;;) {
        const int code = getopt_long(argc, argv.data(), letters.c_str(), table.data(), nullptr);
        if (code == -1) break;
        // Because the letters begin with "-", an operand comes back as code 1 with its text in
        // optarg.
        if (code == 1) {
            note(takeOperand(optarg));
            continue;
        }
        if (code == ':' || code == '?') {
            // optopt holds the letter or the long option's code when the option is known but
            // misused, and 0 for a long name that wasn't matched.
            const OptionSpec* named = optopt != 0 ? byCode(options, optopt) : nullptr;
            if (code == ':' && named) note(documentfile::refused(shownName(*named, optopt) + " needs a value"));
            else if (named) note(documentfile::refused(shownName(*named, optopt) + " takes no value"));
            else if (optopt != 0) note(documentfile::refused(std::string("unknown option -") + static_cast<char>(optopt)));
            else note(documentfile::refused(unknownLong(options, words[static_cast<std::size_t>(optind - 1)])));
            continue;
        }
        const OptionSpec* taken = byCode(options, code);
        if (std::string(taken->name) == HELP_OPTION.name) line.help = true;
        else if (takeOption) note(takeOption(taken->name, optarg ? optarg : ""));
    }
    // After "--" the loop ends, and the words left are operands even when they begin with "-".
    for (int i = optind; i < argc; ++i) note(takeOperand(words[static_cast<std::size_t>(i)]));
    return line;
}

documentfile::Status takeOneFile(const std::string& word, std::string& file) {
    // An empty string stands for no file taken yet, so the caller must start with one.
    if (!file.empty()) return documentfile::refused("takes one file, not also '" + word + "'");
    file = word;
    return {};
}

}  // namespace app
