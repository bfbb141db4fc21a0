#pragma once
// A folder of a run's own, for the files the program makes when no folder
// is named: a run never writes where the person happens to stand. Made in
// the temporary directory, removed with what it holds.
#include <string>

namespace script {

class ScratchFolder {
public:
    // Makes the folder, named after `kind` (selfdoc-KIND-XXXXXX), only when
    // `wanted`; path() is empty otherwise, and when it could not be made.
    explicit ScratchFolder(bool wanted, const char* kind = "run");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace script
