// Client saves that are cut short: a child process saving clients in a loop is killed at many
// points, or its writes fail partway for a file size limit (a full disk). Each client file is
// afterwards the old one or the new one, never torn; a failed write is reported, never taken for
// success. And a data directory without write permission: the fitness program says so and keeps
// the client in memory and the files on disk as they were.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "common/errors.h"
#include "common/file_layer.h"
#include "fitness/data/client_files.h"
#include "fitness/data/client_lock.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;
using namespace fitness;

const char* const kClientFiles[] = {"trim1", "trim2", "trim3"};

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

Client makeClient(int number, const std::string& name, int visits, int weight) {
    Client c = newClient();
    c.number = number;
    c.field(1) = "10-01-90";
    c.field(2) = name;
    c.field(3) = "F";
    c.field(4) = "40";
    for (int k = 0; k < visits; ++k) {
        appendVisit(c, weight - k, "10-" + std::to_string(10 + k % 18) + "-90");
    }
    return c;
}

// Two stored clients; client 1 is saved over and over, changing between an old and a new form.
struct Versions {
    Client other = makeClient(2, "Constant Carl", 7, 210);
    Client oldOne = makeClient(1, "Old Olive", 3, 180);
    Client newOne = makeClient(1, "New Nora With A Long Name", 50, 170);
    std::map<std::string, std::string> oldFiles, newFiles;

    explicit Versions(const fs::path& dir) {
        saveClient(dir, other, ClientMode::Create);
        saveClient(dir, newOne, ClientMode::Create);
        for (const char* f : kClientFiles) newFiles[f] = readFile(dir / f);
        saveClient(dir, oldOne, ClientMode::Create);
        for (const char* f : kClientFiles) oldFiles[f] = readFile(dir / f);
    }
};

// Runs `body` in a child process; returns its wait status and what it wrote to the pipe.
std::pair<int, std::string> inChild(const std::function<int(int fd)>& body,
                                    std::function<void(pid_t)> whileRunning = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, ""};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(body(fds[1]));
    }
    ::close(fds[1]);
    if (whileRunning) whileRunning(child);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {status, out};
}

void send(int fd, const std::string& s) {
    for (size_t done = 0; done < s.size();) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Temporary files a killed save leaves behind are hidden; they are not client files.
int leftoverTemporaries(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().rfind(".trim", 0) == 0;
    return n;
}

TEST(InterruptedSave, KilledAtAnyPointTheFilesAreAllOldOrAllNew) {
    test::TempDataDir dir;
    for (const char* f : kClientFiles) fs::remove(dir.file(f));
    Versions v(dir.path());
    std::mt19937 rng(2024);
    // Kill points spread over about three saves, however slow the disk and the machine are now:
    // a fixed window would miss the saves altogether on a loaded machine.
    auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < 6; ++k)
        saveClient(dir.path(), k % 2 == 0 ? v.newOne : v.oldOne, ClientMode::Create);
    const auto window =
        std::max<long>(300, 3 *
                                std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count() /
                                6);
    const int kKillPoints = 200;
    int insideSave = 0, newSeen = 0, mixed = 0;
    for (int point = 0; point < kKillPoints; ++point) {
        auto delay = std::chrono::microseconds(rng() % window);
        auto [status, out] = inChild(
            [&](int fd) -> int {
                ::close(fd);
                for (bool toNew = true;; toNew = !toNew)
                    saveClient(dir.path(), toNew ? v.newOne : v.oldOne, ClientMode::Create);
            },
            [&](pid_t child) {
                std::this_thread::sleep_for(delay);
                ::kill(child, SIGKILL);
            });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        insideSave += leftoverTemporaries(dir.path()) > 0;
        // A reader finishes or undoes the interrupted save first; then the three files are all
        // of the old state or all of the new one.
        recoverFileSet(dir.path(), kClientFileSet);
        EXPECT_EQ(leftoverTemporaries(dir.path()), 0);
        int fromNew = 0;
        for (const char* f : kClientFiles) {
            std::string now = readFile(dir.file(f));
            SCOPED_TRACE(std::string(f) + " after kill point " + std::to_string(point));
            ASSERT_TRUE(now == v.oldFiles[f] || now == v.newFiles[f]) << now.size() << " bytes";
            fromNew += now == v.newFiles[f];
        }
        newSeen += fromNew > 0;
        mixed += fromNew > 0 && fromNew < 3;
        EXPECT_EQ(loadClient(dir.path(), 2).field(2), "Constant Carl");
        int visits = loadClient(dir.path(), 1).visitCount();
        EXPECT_TRUE(visits == 3 || visits == 50) << visits;
    }
    EXPECT_EQ(mixed, 0);
    // The kills fell inside saves, not only between them, and on both states.
    EXPECT_GT(newSeen, 0);
    EXPECT_LT(newSeen, kKillPoints);
    EXPECT_GT(insideSave, 0);
    std::cout << "interrupted save: " << kKillPoints << " kill points, " << insideSave
              << " inside a save, " << mixed << " half-saved states\n";
}

TEST(InterruptedSave, AFullDiskLeavesTheOldFilesWholeAndIsReported) {
    // Limits that cut trim1 (136 bytes), trim2 (200) and trim3 (400) short at various points.
    const long kLimits[] = {0, 1, 67, 68, 100, 135, 150, 199, 250, 399};
    for (long limit : kLimits) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        test::TempDataDir dir;
        for (const char* f : kClientFiles) fs::remove(dir.file(f));
        Versions v(dir.path());
        auto [status, out] = inChild([&](int fd) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            try {
                saveClient(dir.path(), v.newOne, ClientMode::Create);
            } catch (const DataFileError& e) {
                send(fd, e.what());
                return 3;
            }
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 3) << "a failed write was taken for success";
        EXPECT_NE(out.find("File too large"), std::string::npos) << out;
        for (const char* f : kClientFiles) {
            std::string now = readFile(dir.file(f));
            EXPECT_TRUE(now == v.oldFiles[f] || now == v.newFiles[f]) << f << ": " << now.size();
            // The file whose write failed is the old one.
            if (out.rfind(std::string(f) + ":", 0) == 0) {
                EXPECT_EQ(now, v.oldFiles[f]) << f;
            }
        }
        EXPECT_EQ(leftoverTemporaries(dir.path()), 0);
    }
}

// No write permission for the fitness program: as root, the child takes the user "nobody",
// for whom the private data directory is read-only; otherwise the directory is made read-only.
bool dropWritePermission(const fs::path& dir) {
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

TEST(UnwritableDataDirectory, SavingAClientShowsAMessageAndKeepsEverything) {
    test::TempDataDir dir;
    for (const char* f : kClientFiles) fs::remove(dir.file(f));
    // One stored client first, through the screens.
    HeadlessResult r =
        test::runKeys("5AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>M", test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_TRUE(fs::exists(dir.file("trim1")));
    // Client files are private to their owner; the other user of this test must read them.
    for (const char* f : kClientFiles) {
        fs::permissions(dir.file(f), fs::perms::others_read, fs::perm_options::add);
    }
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    auto before = snapshot(dir.path());

    // Creating a second client, then (after the message) the kcal report of the client in memory.
    const std::string create = "5ABob Brown<Enter>M<Enter>50<Enter>72<Enter>200<F10>";
    struct Case {
        std::string keys;
        int row;  // 0: any row
        std::string expected;
    } cases[] = {
        {create, 24, "trim2: cannot be written: Permission denied  Press \x11\xC4\xC4\xD9 now."},
        {create + " ", 5, "Bob Brown - Male - 50 Years - 200 Lbs - 72 Ins"},
        {create + " E", 0, "Bob Brown"},  // somewhere on the report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto [status, out] = inChild([&](int fd) {
            if (!dropWritePermission(dir.path())) return 4;
            HeadlessResult rr = test::runKeys(c.keys, test::RunSpec(dir.path()));
            std::string rows;
            for (int row = 1; row <= 25; ++row) {
                if (c.row == 0 || row == c.row) rows += test::rowText(rr.screen, row) + "\n";
            }
            send(fd, std::to_string(rr.status) + "\n" + rows);
            return 0;
        });
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(out.substr(0, 2), "0\n");
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

}  // namespace
}  // namespace dietrix
