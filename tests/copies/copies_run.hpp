/*
 * Turns what a scripted run leaves behind, printed bytes, screen cells or files on disk, into
 * strings that tests can compare. ScratchDir gives a test a fresh directory under /tmp and deletes
 * it on destruction, so the object has to live until the last run or check that uses its path.
 */
#pragma once
// Helpers for the print and copy tests: byte strings, a scratch directory.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace copytest {

inline std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Counts matches that do not overlap. The needle must not be empty, because the search moves on by
// its length.
inline int countOf(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) ++n;
    return n;
}

inline std::string bytesAt(const script::RunResult& r, int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(r.charAt(row, col + i)));
    return s;
}

// Drops the blanks that pad the row, so a test can compare with the bare line.
inline std::string topText(const script::RunResult& r) {
    std::string row = r.screenRow(0);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// A directory of its own for each test, removed with what it holds.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
        char name[] = "/tmp/selfdoc-copy-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~ScratchDir() { removeTree(path_); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next step reads it.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

private:
    static void removeTree(const std::string& dir) {
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string name = e->d_name;
                if (name == "." || name == "..") continue;
                std::string full = dir + "/" + name;
                // A symbolic link is not DT_DIR, so the link itself is unlinked and its target is
                // not entered.
                if (e->d_type == DT_DIR) {
                    removeTree(full);
                } else {
                    unlink(full.c_str());
                }
            }
            closedir(d);
        }
        // rmdir takes only an empty directory, so the entries have to go first. If a test has
        // already removed the directory, opendir and rmdir simply fail.
        rmdir(dir.c_str());
    }
    std::string path_;
};

}  // namespace copytest
