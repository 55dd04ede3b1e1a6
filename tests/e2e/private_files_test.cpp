// Files that hold client data are the counsellor's own: made readable and writable by the owner
// only, or by the owner's group as well where the data directory is shared with a group. The data
// directory that the run command makes is private too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}

TEST(PrivateFiles, ClientFilesAreTheOwnersOrTheSharedGroups) {
    struct {
        mode_t dirMode;
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {0700, 022, 0600},
        {0755, 0, 0600},  // a permissive umask does not open them up
        {0770, 022, 0660},
        {02775, 002, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("directory " + std::to_string(c.dirMode) + " umask " +
                     std::to_string(c.umask));
        test::TempDataDir dir;
        for (const char* f : {"trim1", "trim2", "trim3"}) fs::remove(dir.file(f));
        ASSERT_EQ(::chmod(dir.path().c_str(), c.dirMode), 0);
        mode_t old = ::umask(c.umask);
        // Created, then changed and a visit added: every save keeps them private.
        for (const char* keys : {"5AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>",
                                 "5B1<Enter>CDBea<F10>", "5B1<Enter>CA145<Enter><Enter><Enter>"}) {
            HeadlessResult r = test::runKeys(keys, test::RunSpec(dir.path()));
            ASSERT_EQ(r.status, 0) << r.error;
            for (const char* f : {"trim1", "trim2", "trim3"}) {
                EXPECT_EQ(modeOf(dir.file(f)), c.expected) << f << " after " << keys;
            }
        }
        ::umask(old);
    }
}

TEST(PrivateFiles, TheRunCommandMakesAPrivateDataDirectory) {
    test::TempDataDir scratch(fs::path{});
    const fs::path home = scratch.path() / "share" / "dietrix";
    std::string cmd = std::string("cd '") + DIETRIX_SOURCE_DIR +
                      "' && umask 022 && scripts/run-suite '" + DIETRIX_BUILD_DIR + "' '" +
                      home.string() + "' </dev/null >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));  // the suite itself refuses to start without a terminal
    EXPECT_EQ(modeOf(home), 0700u);
    EXPECT_TRUE(fs::exists(home / "nut$file.usr"));
}

}  // namespace
}  // namespace dietrix
