// Two counsellors on one data directory: while one fitness program runs, the client files are
// locked; a second one says who holds them, goes back to the selection menu and writes nothing.
#include "fitness/data/client_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/suite.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;
using fitness::ClientFilesLock;

std::string hostShortName() {
    char buf[256] = {};
    ::gethostname(buf, sizeof buf - 1);
    std::string h = buf;
    return h.substr(0, std::min<size_t>(h.find('.'), 14));
}

// Every file of the directory with its content, to show that nothing was written.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        out[e.path().filename().string()] = b.str();
    }
    return out;
}

// No "6" in it: at the selection menu that would start the external program.
const char* const kCreateClient = "AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>";

TEST(ClientLock, ASecondLockSeesWhoHoldsTheFirst) {
    test::TempDataDir dir;
    auto first = std::make_unique<ClientFilesLock>(dir.path());
    ASSERT_TRUE(first->taken());
    {
        ClientFilesLock second(dir.path());
        EXPECT_FALSE(second.taken());
        EXPECT_FALSE(second.holder().user.empty());
        EXPECT_EQ(second.holder().pid, ::getpid());
        EXPECT_EQ(fitness::inUseMessage(second.holder()),
                  "The client files are in use by " + second.holder().user.substr(0, 10) + " on " +
                      hostShortName() + " (process " + std::to_string(::getpid()) + ").");
    }
    first.reset();  // released at the end of its holder
    EXPECT_TRUE(ClientFilesLock(dir.path()).taken());
}

TEST(ClientLock, TheMessageFitsThePromptLineWhateverTheFileHolds) {
    fitness::LockHolder h{std::string(40, 'u'), "a-very-long-host-name-indeed.example.org",
                          4194304};
    std::string m = fitness::inUseMessage(h);
    EXPECT_LE(m.size(), 78u);
    EXPECT_EQ(m, "The client files are in use by uuuuuuuuuu on a-very-long-ho (process 4194304).");
    h = {"eve\x1b[2J", "host\x07", 12};  // a lock file edited to hold control codes
    EXPECT_EQ(fitness::inUseMessage(h),
              "The client files are in use by eve?[2J on host? (process 12).");
    EXPECT_EQ(fitness::inUseMessage({}), "The client files are in use by another counsellor.");
}

TEST(ClientLock, ASecondFitnessProgramSaysSoAndWritesNothing) {
    test::TempDataDir dir;
    for (const char* f : {"trim1", "trim2", "trim3"}) fs::remove(dir.file(f));
    ClientFilesLock held(dir.path());
    ASSERT_TRUE(held.taken());
    auto before = snapshot(dir.path());

    HeadlessResult r = test::runKeys("5", test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.screen.text(2, 25, 30), "Trimform Program - Version 7.0");
    const std::string m = fitness::inUseMessage(ClientFilesLock(dir.path()).holder());
    EXPECT_NE(test::rowText(r.screen, 24).find(m), std::string::npos)
        << test::rowText(r.screen, 24);
    EXPECT_NE(m.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos);

    // Any key leads back to the selection menu; the keys of a create find no fitness program.
    r = test::runKeys(std::string("5 ") + kCreateClient + "5" + kCreateClient,
                      test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_FALSE(fs::exists(dir.file("trim1")));
}

TEST(ClientLock, HeldForTheWholeRunAndReleasedAfterIt) {
    test::TempDataDir dir;
    // A run that ends normally leaves the lock free.
    HeadlessResult r =
        test::runKeys(std::string("5") + kCreateClient + "M", test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(fs::exists(dir.file("trim1")));  // the create writes when the files are free
    EXPECT_TRUE(ClientFilesLock(dir.path()).taken());

    // A child runs the fitness program and writes screen dumps into a pipe; it cannot get past
    // them until they are read, so while the first dump is being read it is inside the program.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string keys = "5";
    for (int k = 0; k < 60; ++k) keys += "<Dump>";  // about 120 KB, more than a pipe holds
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::ostringstream out, err;
        int status = runSuiteMain({"--data", dir.path().string(), "--keys", keys, "--dump",
                                   "/dev/fd/" + std::to_string(fds[1])},
                                  "", out, err);
        ::_exit(status);
    }
    ::close(fds[1]);
    char c;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    {
        ClientFilesLock second(dir.path());
        EXPECT_FALSE(second.taken());
        EXPECT_EQ(second.holder().pid, child);
    }
    char buf[4096];
    size_t total = 1;
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) total += static_cast<size_t>(n);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GT(total, 65536u);
    EXPECT_TRUE(ClientFilesLock(dir.path()).taken());
}

}  // namespace
}  // namespace dietrix
