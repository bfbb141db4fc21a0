// Installing selfdoc: the version it tells, what `cmake --install` puts where,
// the program's hardening, and the Debian package with the libraries it needs
// declared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;
using tooltest::runTool;

// True for a regular file, or a symbolic link that leads to one, since stat follows links. A
// missing path or a directory gives false; the mode is read only after stat succeeds.
bool isFile(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Each test gets its own fixture object and so its own fresh directory. Staged installs go below
// its "root" folder, which lets one removal clear up everything.
class Installed : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    // Runs even after a failed ASSERT has ended the test early.
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }

    // The installed program works on its own: it makes a document and reads it back.
    void expectWorkingProgram(const std::string& bin) {
        const auto version = runShell(quote(bin) + " --version", dir);
        EXPECT_EQ(version.out, "selfdoc " SELFDOC_VERSION "\n") << version.err;
        tooltest::writeFile(dir + "/notes.txt", "installed\n");
        const auto built = runShell(quote(bin) + " build " + quote(dir + "/notes.txt") + " -o " + quote(dir + "/notes"), dir);
        // This ASSERT returns from the helper alone: the calling test goes on with its next
        // statement, though already marked as failed.
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(runShell(quote(bin) + " text " + quote(dir + "/notes"), dir).out, "installed\n");
        // The document it made shows its page (through standard output, Esc from a file).
        tooltest::writeFile(dir + "/keys", "\x1b");
        // setsid gives the document a session without a controlling terminal, and -w waits for it,
        // so the status checked next is the document's own.
        const auto shown = runShell("{ setsid -w " + quote(dir + "/notes") + " /s < " + quote(dir + "/keys") + "; }", dir);
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find("installed"), std::string::npos) << shown.out;
    }
};

TEST(Version, IsTheProjectsOwn) {
    const std::string dir = tooltest::freshDirectory();
    for (const char* option : {"--version", "-V"}) {
        const auto outcome = runTool({option}, dir);
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_EQ(outcome.out, "selfdoc " SELFDOC_VERSION "\n") << option;
        EXPECT_EQ(outcome.err, "") << option;
    }
    // rmdir takes only an empty directory, which is enough here because the test puts nothing in
    // it.
    rmdir(dir.c_str());
}

TEST_F(Installed, CmakeInstallPutsEachFileUnderDestdirAndPrefix) {
    // DESTDIR goes in front of the absolute prefix, so /opt/sd lands in root/opt/sd below the
    // test's directory and the real /opt is left alone. The build folder must be built already:
    // cmake --install only copies.
    const auto installed =
        runShell("DESTDIR=" + quote(dir + "/root") + " cmake --install " + quote(SELFDOC_BUILD_DIR) + " --prefix /opt/sd", dir);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::string prefix = dir + "/root/opt/sd";
    for (const char* file : {"/bin/selfdoc", "/share/man/man1/selfdoc.1.gz",
                             "/share/bash-completion/completions/selfdoc", "/share/zsh/site-functions/_selfdoc"})
        EXPECT_TRUE(isFile(prefix + file)) << file;
    expectWorkingProgram(prefix + "/bin/selfdoc");
    // The shells find the completions there by the name selfdoc, as they load them on demand.
    const auto bash = runShell("XDG_DATA_DIRS=" + quote(prefix + "/share") +
                                   " bash -c '. /usr/share/bash-completion/bash_completion;"
                                   " _completion_loader selfdoc; complete -p selfdoc'",
                               dir);
    // complete -p prints the rule registered for the command. Had the loader found no script,
    // standard output would be empty.
    EXPECT_EQ(bash.out, "complete -F _selfdoc selfdoc\n") << bash.err;
    const auto zsh = runShell("SITE=" + quote(prefix + "/share/zsh/site-functions") +
                                  " zsh -fc 'fpath=($SITE $fpath); autoload -U compinit; compinit -u -D;"
                                  " print $_comps[selfdoc]'",
                              dir);
    // compinit fills _comps with the function for each command it finds in fpath. The -f above
    // keeps the user's startup files out, and -D keeps a dump file from being written.
    EXPECT_EQ(zsh.out, "_selfdoc\n") << zsh.err;
    // man finds the page where it was put.
    const auto page = runShell("MANWIDTH=80 man -l " + quote(prefix + "/share/man/man1/selfdoc.1.gz"), dir);
    // With -l man formats the file named, so a page installed elsewhere on the system cannot
    // satisfy this.
    EXPECT_NE(page.out.find("selfdoc build"), std::string::npos) << page.err;
}

// Hardened as Debian builds programs: the relocations read-only after start
// (RELRO) and all bound at start (BIND_NOW), the stack protector in use, and
// glibc's checked forms of the calls whose sizes the compiler knows.
TEST_F(Installed, ProgramIsHardenedAsDebianBuildsPrograms) {
    const auto installed =
        runShell("DESTDIR=" + quote(dir + "/root") + " cmake --install " + quote(SELFDOC_BUILD_DIR) + " --prefix /usr", dir);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::string bin = quote(dir + "/root/usr/bin/selfdoc");
    const auto headers = runShell("readelf -W --program-headers --dynamic " + bin, dir);
    ASSERT_EQ(headers.status, 0) << headers.err;
    if (headers.out.find("[libasan.so") != std::string::npos) GTEST_SKIP() << "the sanitizers' build is not hardened";
    EXPECT_NE(headers.out.find("GNU_RELRO"), std::string::npos) << headers.out;
    EXPECT_NE(headers.out.find("BIND_NOW"), std::string::npos) << headers.out;
    const std::string symbols = runShell("readelf -W --dyn-syms " + bin, dir).out;
    EXPECT_NE(symbols.find(" __stack_chk_fail@"), std::string::npos);
#if defined(__OPTIMIZE__)
    // glibc's checks come only with the optimiser.
    EXPECT_TRUE(std::regex_search(symbols, std::regex(" __[a-z]+_chk@"))) << symbols;
#endif
}

TEST_F(Installed, MakeInstallAndUninstallTakePrefixAndDestdir) {
    // The Makefile at the top, on the build folder the tests run from (built
    // already). Its build step is skipped (-o build): when the sources have
    // changed since, it would relink the programs the other tests are running.
    const std::string build = SELFDOC_BUILD_DIR;
    const std::string source = SELFDOC_SOURCE_DIR;
    // A folder that was there before the install is the user's: it stays.
    ASSERT_EQ(runShell("mkdir -p " + quote(dir + "/root/opt/sd/share/man"), dir).status, 0);
    const auto installed = runShell("make -s -o build -C " + quote(source) + " install BUILD=" + quote(build) + " JOBS=1 PREFIX=/opt/sd DESTDIR=" +
                                        quote(dir + "/root"),
                                    dir);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    EXPECT_TRUE(isFile(dir + "/root/opt/sd/bin/selfdoc"));
    EXPECT_TRUE(isFile(dir + "/root/opt/sd/share/man/man1/selfdoc.1.gz"));
    // A file of the user's beside ours stays.
    tooltest::writeFile(dir + "/root/opt/sd/bin/other", "mine\n");
    const auto removed = runShell("make -s -C " + quote(source) + " uninstall BUILD=" + quote(build) +
                                      " JOBS=1 PREFIX=/opt/sd DESTDIR=" + quote(dir + "/root"),
                                  dir);
    ASSERT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_EQ(runShell("(cd " + quote(dir + "/root") + " && find . ! -type d | sort)", dir).out, "./opt/sd/bin/other\n")
        << removed.out;
    // The folders the install made are gone where empty; those with the user's in them stay.
    EXPECT_EQ(runShell("(cd " + quote(dir + "/root") + " && find . -type d | sort)", dir).out,
              ".\n./opt\n./opt/sd\n./opt/sd/bin\n./opt/sd/share\n./opt/sd/share/man\n")
        << removed.out;
    // Uninstalling builds nothing.
    const auto planned = runShell("make -n -C " + quote(source) + " uninstall BUILD=" + quote(build), dir);
    EXPECT_EQ(planned.out.find("cmake --build"), std::string::npos) << planned.out;
    EXPECT_EQ(planned.out.find("setup.sh"), std::string::npos) << planned.out;
}

TEST_F(Installed, DebianPackageHoldsTheInstallAndNamesItsLibraries) {
    // cpack first builds the whole tree of a Makefile project (its preinstall
    // step), which would relink the programs the other tests are running when
    // the sources have changed; a Ninja project has no such step, and the
    // install that fills the package is the same script for both.
    const auto made = runShell("cpack -G DEB -D CPACK_CMAKE_GENERATOR=Ninja --config " +
                                   quote(std::string(SELFDOC_BUILD_DIR) + "/CPackConfig.cmake") +
                                   " -B " + quote(dir + "/package"),
                               dir);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    std::string deb = runShell("ls " + quote(dir + "/package") + "/selfdoc_" SELFDOC_VERSION "_*.deb", dir).out;
    if (!deb.empty()) deb.pop_back();
    ASSERT_TRUE(isFile(deb)) << made.out;
    const std::string depends = runShell("dpkg-deb -f " + quote(deb) + " Depends", dir).out;
    EXPECT_NE(depends.find("libc6 (>="), std::string::npos) << depends;
    // The terminal's description is read without libtinfo.
    EXPECT_EQ(depends.find("libtinfo"), std::string::npos) << depends;
    const std::string listing = runShell("dpkg-deb -c " + quote(deb), dir).out;
    for (const char* file : {"./usr/bin/selfdoc", "./usr/share/man/man1/selfdoc.1.gz",
                             "./usr/share/bash-completion/completions/selfdoc",
                             "./usr/share/zsh/vendor-completions/_selfdoc",
                             "./usr/share/doc/selfdoc/changelog.gz", "./usr/share/doc/selfdoc/copyright"})
        EXPECT_NE(listing.find(std::string(" ") + file + "\n"), std::string::npos) << file << "\n" << listing;
    ASSERT_EQ(runShell("dpkg-deb -x " + quote(deb) + " " + quote(dir + "/root"), dir).status, 0);
    expectWorkingProgram(dir + "/root/usr/bin/selfdoc");
}

}  // namespace
