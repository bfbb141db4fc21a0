#include "tests/dos/native_run.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/document_file.hpp"
#include "viewer_program/viewer_binary.hpp"

namespace fs = std::filesystem;

namespace nativerun {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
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
    const Bytes trailer = app::trailerFor(image.size());
    program.insert(program.end(), trailer.begin(), trailer.end());
    writeBytes(dir / "doc", program);
    fs::permissions(dir / "doc", fs::perms::owner_all);
    writeBytes(dir / "keys", Bytes(keys.begin(), keys.end()));
    {
        std::ofstream lp(dir / "lp");
        lp << (printerFails ? "#!/bin/sh\necho no printer >&2\nexit 1\n" : "#!/bin/sh\ncat >/dev/null\n");
    }
    fs::permissions(dir / "lp", fs::perms::owner_all);

    // setsid: no controlling terminal, so that a test run from a terminal
    // does not have the viewer draw on it.
    const char* path = std::getenv("PATH");
    const std::string command = "cd " + quoted(work.string()) + " && PATH=" + quoted(dir.string() + ":" + (path ? path : "/usr/bin:/bin")) +
                                " setsid -w ../doc" + tail + " <../keys >../out 2>../err";
    const int status = std::system(command.c_str());
    outcome.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.stdoutBytes = readBytes(dir / "out");
    for (const auto& entry : fs::directory_iterator(work)) {
        outcome.files[entry.path().filename().string()] = readBytes(entry.path());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return outcome;
}

}  // namespace nativerun
