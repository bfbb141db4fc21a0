// A pending file where the file system gives no unnamed files: it has a name
// while it is written, and that name goes when the file is dropped or put in
// place, and when a signal ends the program halfway.
#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/system/system_files.hpp"
#include "tests/app/tool_process.hpp"

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name != std::string(".") && e->d_name != std::string("..")) names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `step` in a child that sees no /proc (its own mount namespace, as
// root), so that the pending file must take a name. The child's wait status,
// or -1 where no such child can be made.
int withoutProc(const std::function<void()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(99);
        step();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 99 ? -1 : status;
}

class NamedPendingFile : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }
};

TEST_F(NamedPendingFile, ASignalRemovesIt) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
        const int status = withoutProc([&] {
            documentfile::Result<sysfiles::PendingFile> pending = sysfiles::PendingFile::create(dir);
            if (!pending.ok() || namesIn(dir).size() != 1) ::_exit(3);  // it has a name, as no /proc is there
            const std::uint8_t bytes[] = {'h', 'a', 'l', 'f'};
            if (!pending.value().file().writeAll(bytes, sizeof bytes).ok()) ::_exit(4);
            ::raise(signal);
            ::_exit(5);
        });
        if (status == -1) GTEST_SKIP() << "no mount namespace of its own for the test (not root)";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{}) << signal;
    }
}

TEST_F(NamedPendingFile, PutInPlaceOrDroppedItLeavesNoOtherName) {
    const int status = withoutProc([&] {
        {
            documentfile::Result<sysfiles::PendingFile> dropped = sysfiles::PendingFile::create(dir);
            if (!dropped.ok()) ::_exit(3);
        }
        documentfile::Result<sysfiles::PendingFile> pending = sysfiles::PendingFile::create(dir);
        const std::uint8_t bytes[] = {'w', 'h', 'o', 'l', 'e'};
        if (!pending.ok() || !pending.value().file().writeAll(bytes, sizeof bytes).ok()) ::_exit(4);
        if (!pending.value().replace(dir + "/doc").ok()) ::_exit(5);
        // The program goes on; a signal now finds nothing of its to remove.
        ::raise(SIGTERM);
    });
    if (status == -1) GTEST_SKIP() << "no mount namespace of its own for the test (not root)";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"doc"});
    EXPECT_EQ(tooltest::readFile(dir + "/doc"), "whole");
}

}  // namespace
