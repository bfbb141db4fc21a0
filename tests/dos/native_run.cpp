#include "tests/dos/native_run.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/document_file.hpp"
#include "platform/host/file_bytes.hpp"
#include "platform/host/tty/terminal_host.hpp"
#include "viewer_program/viewer_binary.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/run_dump.hpp"

namespace fs = std::filesystem;

namespace nativerun {

namespace {

using Bytes = std::vector<std::uint8_t>;

using support::shellQuote;

// The key bytes as `selfdoc run` tokens: 00h and the next byte an extended key.
std::string keyTokens(const std::string& keys) {
    std::string tokens;
    char token[16];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto byte = static_cast<unsigned char>(keys[i]);
        // The bytes 00h 51h give ext:0x51, and ++i steps over the second; a 00h at the very end
        // has no partner and goes out as 0x00.
        if (byte == 0 && i + 1 < keys.size())
            std::snprintf(token, sizeof token, " ext:0x%02X", static_cast<unsigned char>(keys[++i]));
        else
            std::snprintf(token, sizeof token, " 0x%02X", byte);
        tokens += token;
    }
    return tokens;
}

// One field of the dump: a string as it is, any other value as JSON.
std::string dumpField(const std::string& json, const std::string& name) {
    const nlohmann::json dump = support::parsedDump(json);
    if (!dump.is_object() || !dump.contains(name)) return "";
    return dump[name].is_string() ? dump[name].get<std::string>() : dump[name].dump();
}

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    // "0D0A" gives 0Dh and 0Ah; an odd digit at the end is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

Outcome run(const std::vector<std::uint8_t>& image, const std::string& tail, const std::string& keys,
            bool printerFails) {
    Outcome outcome;
    char pattern[] = "/tmp/selfdoc-native-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return outcome;
    const fs::path dir = pattern;
    const fs::path work = dir / "work";
    fs::create_directory(work);

    // The viewer program that `selfdoc build` writes into documents.
    Bytes program(viewerprogram::binary, viewerprogram::binary + viewerprogram::binarySize);
    program.insert(program.end(), image.begin(), image.end());
    const Bytes trailer = documentfile::trailerFor(image.size());
    program.insert(program.end(), trailer.begin(), trailer.end());
    filebytes::write(dir / "doc", program);
    fs::permissions(dir / "doc", fs::perms::owner_all);
    filebytes::write(dir / "keys", Bytes(keys.begin(), keys.end()));
    {
        std::ofstream lp(dir / "lp");
        lp << (printerFails ? "#!/bin/sh\necho no printer >&2\nexit 1\n" : "#!/bin/sh\ncat >/dev/null\n");
    }
    fs::permissions(dir / "lp", fs::perms::owner_all);

    // setsid: no controlling terminal, so that a test run from a terminal
    // does not have the viewer draw on it.
    const char* path = std::getenv("PATH");
    const std::string setPath = " PATH=" + shellQuote(dir.string() + ":" + (path ? path : "/usr/bin:/bin"));
    if (!pagesOnlyInVideoMemory(tail)) {
        const std::string command = "cd " + shellQuote(work.string()) + " &&" + setPath + " setsid -w ../doc" + tail +
                                    " <../keys >../out 2>../err";
        const int status = std::system(command.c_str());
        outcome.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.stdoutBytes = filebytes::read(dir / "out");
    } else {
        // Pages in video memory alone are for a terminal, which a document
        // without one refuses; the same viewer runs headless with the same keys.
        const char* selfdoc = std::getenv("SELFDOC_BIN");
        const std::string command = "cd " + shellQuote(work.string()) + " &&" + setPath + " " +
                                    shellQuote(selfdoc != nullptr ? selfdoc : "selfdoc") + " run ../doc --tail " + shellQuote(tail) +
                                    " --dir ." + (printerFails ? " --printer-fails" : "") + " --" + keyTokens(keys) +
                                    " >../out 2>../err";
        const int status = std::system(command.c_str());
        const Bytes dumped = filebytes::read(dir / "out");
        const std::string json(dumped.begin(), dumped.end());
        const std::string exitCode = dumpField(json, "exit_code");
        outcome.status = status == 0 && !exitCode.empty() && exitCode != "null" ? std::stoi(exitCode) : -1;
        outcome.stdoutBytes = fromHex(dumpField(json, "stdout"));
    }
    for (const auto& entry : fs::directory_iterator(work)) {
        outcome.files[entry.path().filename().string()] = filebytes::read(entry.path());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return outcome;
}

}  // namespace nativerun
