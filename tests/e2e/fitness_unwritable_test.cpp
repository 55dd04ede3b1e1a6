// The fitness program's new writers in a data directory without write permission: changing or
// deleting a visit, saving selected activities, the settings and activities editors and deleting
// every client each say which file could not be written, and leave every file as it was and the
// client in memory as it was.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = readFile(e.path());
    return out;
}

// As root the child takes the user "nobody", for whom the directory is read-only; otherwise the
// directory is made read-only.
bool dropWritePermission(const fs::path& dir) {
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

// Runs the keys in a child without write permission; returns the rows of the last screen.
std::string screenWithoutWritePermission(const fs::path& dir, const std::string& keys) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (!dropWritePermission(dir)) ::_exit(4);
        HeadlessResult r = test::runKeys(keys, test::RunSpec(dir));
        std::string rows = std::to_string(r.status) + "\n";
        for (int row = 1; row <= 25; ++row) rows += test::rowText(r.screen, row) + "\n";
        for (size_t done = 0; done < rows.size();) {
            ssize_t n = ::write(fds[1], rows.data() + done, rows.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

TEST(FitnessUnwritable, EveryNewWriterSaysSoAndKeepsEverything) {
    test::TempDataDir dir;
    for (const char* f : {"trim1", "trim2", "trim3"}) fs::remove(dir.file(f));
    // A client with two visits, through the screens.
    HeadlessResult r = test::runKeys(
        "5AAnn<Enter>F<Enter>40<Enter>64<Enter>150<Enter>140<Enter><Enter><Enter>55<Enter><Enter>"
        "90<Enter>300<F10>CA148<Enter><Enter><Enter>EM",
        test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const auto before = snapshot(dir.path());
    struct Case {
        std::string keys;
        std::string expected;  // somewhere on the screen
    } cases[] = {
        {"5B1<Enter>CB<Enter>170<Enter><Enter>", "cannot be written"},
        // The client in memory keeps its visits: the list shows the old weight.
        {"5B1<Enter>CB<Enter>170<Enter><Enter> CB", " 2.  148   10-08-90"},
        {"5B1<Enter>CC<Enter>Y", "cannot be written"},
        {"5B1<Enter>CC<Enter>Y CC", " 2.  148   10-08-90"},
        {"5B1<Enter>F11 3", "cannot be written"},
        {"5J3100<F10>", "trimsets: cannot be written"},
        {"5IAYoga<Enter>2.5<Enter>", "activity: cannot be written"},
        {"5KDELETE<Enter>", "cannot be written"},
        {"5KDELETE<Enter> B", "Ann"},  // still listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string out = screenWithoutWritePermission(dir.path(), c.keys);
        EXPECT_EQ(out.substr(0, 2), "0\n") << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

}  // namespace
}  // namespace dietrix
