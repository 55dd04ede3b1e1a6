// The food data base editor killed in the middle of every save: just before each step of the
// commit (through the small library that ends the suite before its Nth fchmod, sync_file_range,
// fsync, rename or unlink) and at random moments of the run. Afterwards the base a reader finds
// is the whole old one or the whole new one, nothing of the commit is left behind, and the data
// tool finds the directory clean.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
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

std::vector<std::string> suite(const fs::path& dir, const std::string& keys) {
    return {kDietrix, "--data", dir.string(), "--keys", keys};
}

// What a reader of the base finds: the index, the records it names, the allowance sets and the
// food texts.
std::string baseState(const fs::path& dir) {
    const dbedit::OpenFoodBase base = dbedit::openFoodBase(dir);
    std::string state = diet::indexText(base.index) + base.indexedBytes();
    state +=
        readFileSet(dir, diet::kFoodFileSet, {diet::kAllowanceFileName}, file_limit::kRecordFile)[0]
            .value_or("");
    for (const char* f : {diet::kDescriptionsFileName, diet::kMeasuresFileName}) {
        state += readFileBoundedIfPresent(dir / f, file_limit::kTextFile).value_or("");
    }
    return state;
}

bool commitLeftBehind(const fs::path& dir) {
    const std::string journal = fileSetJournalName(diet::kFoodFileSet);
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(journal, 0) == 0 || (n.size() > 1 && n[0] == '.' && n != ".stamp")) {
            ADD_FAILURE() << "left behind: " << n;
            return true;
        }
    }
    return false;
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += key;
    return keys;
}

TEST(FoodSaveKill, EverySaveKilledAnywhereLeavesTheWholeOldOrTheWholeNewBase) {
    test::TempDataDir shipped;
    const int first = dbedit::readFoodBase(shipped.path()).index.items[0];
    const std::string soup = "A<Enter>TEST SOUP<Enter><Down><Down><Down><Enter>" +
                             repeat("<Down>", 7) + "<Enter><Enter>245<Enter>" +
                             repeat("<Down>", 8) + "<Enter>120<Enter><Enter>6<Enter><F10>";
    // A base that holds a food of the user food file already, for the saves that change it.
    test::TempDataDir withSoup(shipped.path());
    ASSERT_EQ(runProgram(suite(withSoup.path(), "6" + soup), {}).status, 0);
    const int soupItem = dbedit::readFoodBase(withSoup.path()).index.items.back();
    auto change = [](int item) {
        return "6C" + std::to_string(item) + "<Enter>" + repeat("<Down>", 15) +
               "<Enter>8<Enter><F10>";
    };
    auto remove = [](int item) { return "6D" + std::to_string(item) + "<Enter>Y"; };
    // A base whose first shipped food is deleted, its lines kept: the next food added takes its
    // number and marks those lines void.
    test::TempDataDir withoutFirst(shipped.path());
    ASSERT_EQ(runProgram(suite(withoutFirst.path(), remove(first)), {}).status, 0);
    ASSERT_EQ(dbedit::lowestFreeItem(dbedit::readFoodBase(withoutFirst.path()).index), first);
    struct Operation {
        const char* name;
        const test::TempDataDir& base;
        std::string keys;
    } operations[] = {
        {"add, making the user food file", shipped, "6" + soup},
        {"change of a shipped food", shipped, change(first)},
        {"delete of a shipped food", shipped, remove(first)},
        {"add after a user food", withSoup, "6" + soup},
        {"change of a user food", withSoup, change(soupItem)},
        {"delete of a user food", withSoup, remove(soupItem)},
        {"add taking a deleted food's number", withoutFirst, "6" + soup},
        // A copy of allowance set 2, committed alone in the food files' set.
        {"allowance set", shipped, "6S<Down><Enter>CKill set<Enter>"},
    };
    std::mt19937 rng(17);
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        const test::TempDataDir& base = op.base;
        const std::string before = baseState(base.path());
        test::TempDataDir whole(base.path());
        const fs::path stepsFile = whole.path() / "steps.count";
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
        const std::string after = baseState(whole.path());
        ASSERT_NE(after, before) << "the operation changed nothing";
        ASSERT_GT(steps, 0);

        int kills = 0, halfStates = 0, leftBehind = 0, unclean = 0;
        auto once = [&](const std::vector<std::string>& env,
                        std::optional<std::chrono::microseconds> delay, bool checkTool) {
            test::TempDataDir dir(base.path());
            ProcessRun run = runProgram(suite(dir.path(), op.keys), env, delay);
            if (!killed(run)) return;
            ++kills;
            const std::string state = baseState(dir.path());  // a reader: recovers first
            const bool wholeState = state == before || state == after;
            halfStates += !wholeState;
            leftBehind += commitLeftBehind(dir.path());
            if (checkTool) {
                ProcessRun check = runProgram({kDataTool, "check", dir.path().string()}, {});
                const bool clean = WIFEXITED(check.status) && WEXITSTATUS(check.status) == 0;
                unclean += !clean;
                EXPECT_TRUE(clean) << check.out;
            }
        };
        for (long n = 1; n <= steps; ++n) {
            once({std::string("LD_PRELOAD=") + DIETRIX_KILL_AT_LIB,
                  "DIETRIX_KILL_AT=" + std::to_string(n),
                  "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
                 std::nullopt, true);
        }
        for (int k = 0; k < 30; ++k) {
            once({}, std::chrono::microseconds(rng() % (took.count() + 1)), false);
        }
        EXPECT_GE(kills, steps) << "every step must be a kill point";
        EXPECT_EQ(halfStates, 0);
        EXPECT_EQ(leftBehind, 0);
        EXPECT_EQ(unclean, 0);
    }
}

}  // namespace
}  // namespace dietrix
