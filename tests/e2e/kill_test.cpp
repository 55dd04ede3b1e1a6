// The suite killed in the middle of every operation that saves client files: at every step of
// the save (through a small library loaded into it that ends it just before its Nth fchmod,
// sync_file_range, fsync, rename or unlink), and at random moments of the whole run. Afterwards the
// client list the fitness program shows must be exactly the one before the operation or the one
// after it, nothing left behind, and the data tool must find the directory clean.
//
// An operation is a row of kOperations: the keys that make it, from the selection menu; a new
// operation that saves client files is one more row.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/file_layer.h"
#include "fitness/data/client_files.h"
#include "tests/support/headless_run.h"
#include "tests/support/process_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;
using test::killed;
using test::ProcessRun;
using test::runProgram;

const std::string kDietrix = std::string(DIETRIX_BUILD_DIR) + "/dietrix";
const std::string kDataTool = std::string(DIETRIX_BUILD_DIR) + "/dietrix-data";

struct Operation {
    const char* name;
    const char* keys;
};

// Client 1 is Ann Able with two visits, client 2 Bob Brown with one.
const Operation kOperations[] = {
    {"create", "5ACid Cole<Enter>M<Enter>50<Enter>72<Enter>200<F10>"},
    {"change", "5B1<Enter>CDBea <F10>"},
    {"add visit", "5B1<Enter>CA140<Enter><Enter><Enter>"},
    {"change visit", "5B1<Enter>CB<Enter>140<Enter><Enter>"},
    {"delete visit", "5B1<Enter>CC<Enter>Y"},
    {"delete client", "5D1<Enter>Y"},
    {"delete every client", "5KDELETE<Enter>"},
};

std::vector<std::string> suite(const fs::path& dir, const std::string& keys) {
    return {kDietrix, "--data", dir.string(), "--today", "10-01-1990", "--keys", keys};
}

// The rows of the client list, as the fitness program shows them.
std::string clientList(const fs::path& dir) {
    std::vector<std::string> args = suite(dir, "5B");
    args.insert(args.end(), {"--dump", "-"});
    ProcessRun r = runProgram(args, {});
    std::istringstream in(r.out);
    std::string line, rows;
    for (int row = 1; std::getline(in, line) && row <= 23; ++row) {
        if (row >= 7) rows += line + "\n";
    }
    return rows;
}

// Something of an interrupted save is in the directory: its journal or its temporary files.
bool saveWasCut(const fs::path& dir) {
    const std::string prefix = fileSetJournalName(fitness::kClientFileSet);
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

struct Tally {
    int kills = 0, insideSave = 0, halfStates = 0, leftBehind = 0, unclean = 0;
};

class KillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* f : {"trim1", "trim2", "trim3"}) fs::remove(base_.file(f));
        for (const char* keys : {"5AAnn Able<Enter>F<Enter>40<Enter>70<Enter>150<F10>"
                                 "B1<Enter>CA145<Enter><Enter><Enter>",
                                 "5ABob Brown<Enter>M<Enter>50<Enter>72<Enter>200<F10>"}) {
            ProcessRun r = runProgram(suite(base_.path(), keys), {});
            ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status;
        }
        before_ = clientList(base_.path());
        ASSERT_NE(before_.find("Ann Able"), std::string::npos) << before_;
        ASSERT_NE(before_.find("Bob Brown"), std::string::npos) << before_;
    }

    // One kill: a fresh copy of the stored state, the operation cut short, then what is seen.
    void killOnce(const Operation& op, const std::string& after,
                  const std::vector<std::string>& env,
                  std::optional<std::chrono::microseconds> delay, bool checkTool, Tally& t) {
        test::TempDataDir dir(base_.path());
        ProcessRun r = runProgram(suite(dir.path(), op.keys), env, delay);
        if (!killed(r)) return;  // it ended before the kill
        ++t.kills;
        t.insideSave += saveWasCut(dir.path());
        std::string list = clientList(dir.path());
        bool whole = list == before_ || list == after;
        t.halfStates += !whole;
        EXPECT_TRUE(whole) << op.name << ":\n" << list;
        t.leftBehind += saveWasCut(dir.path());
        if (checkTool) {
            ProcessRun check = runProgram({kDataTool, "check", dir.path().string()}, {});
            bool clean = WIFEXITED(check.status) && WEXITSTATUS(check.status) == 0;
            t.unclean += !clean;
            EXPECT_TRUE(clean) << check.out;
        }
    }

    test::TempDataDir base_;
    std::string before_;
};

TEST_F(KillTest, EveryOperationKilledAnywhereLeavesTheWholeOldOrTheWholeNewClients) {
    std::mt19937 rng(20);
    Tally all;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // The operation whole: what it leaves, how many save steps it takes and how long.
        test::TempDataDir whole(base_.path());
        const fs::path stepsFile = whole.path() / ".steps";
        auto t0 = std::chrono::steady_clock::now();
        ProcessRun r = runProgram(suite(whole.path(), op.keys),
                                  {std::string("LD_PRELOAD=") + DIETRIX_KILL_AT_LIB,
                                   "DIETRIX_KILL_STEPS=" + stepsFile.string(),
                                   "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
        auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - t0);
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status;
        long steps = 0;
        std::ifstream(stepsFile) >> steps;
        fs::remove(stepsFile);
        const std::string after = clientList(whole.path());
        ASSERT_NE(after, before_) << "the operation changed nothing:\n" << after;

        Tally t;
        // Just before every step of the save.
        for (long n = 1; n <= steps; ++n) {
            killOnce(op, after,
                     {std::string("LD_PRELOAD=") + DIETRIX_KILL_AT_LIB,
                      "DIETRIX_KILL_AT=" + std::to_string(n),
                      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
                     std::nullopt, true, t);
        }
        // At random moments of the whole run, which also fall inside single writes.
        for (int k = 0; k < 60; ++k) {
            auto delay = std::chrono::microseconds(rng() % (took.count() + 1));
            killOnce(op, after, {}, delay, false, t);
        }
        std::cout << "kill test, " << op.name << ": " << steps << " save steps, " << t.kills
                  << " kills, " << t.insideSave << " inside a save, " << t.halfStates
                  << " half-states\n";
        EXPECT_GE(t.kills, steps) << "every step must be a kill point";
        EXPECT_GT(t.insideSave, 0);
        EXPECT_EQ(t.halfStates, 0);
        EXPECT_EQ(t.leftBehind, 0);
        EXPECT_EQ(t.unclean, 0);
        all.kills += t.kills;
        all.insideSave += t.insideSave;
        all.halfStates += t.halfStates;
    }
    std::cout << "kill test: " << all.kills << " kills, " << all.insideSave << " inside a save, "
              << all.halfStates << " half-states\n";
}

}  // namespace
}  // namespace dietrix
