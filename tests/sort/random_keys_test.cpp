// Long runs of random keys through every job of the sort program: none may crash, overrun the
// screen or change the diet and the request code.
#include <gtest/gtest.h>

#include <random>

#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

std::string randomScript(std::mt19937& rng, int keys) {
    static const std::vector<std::string> pool = {
        "1",      "2",       "3",       "4", "5",    "6",      "7",      "8",       "9",     "0",
        "y",      "n",       "a",       "c", "s",    "d",      "b",      "l",       "m",     "e",
        "x",      "<Enter>", "<Enter>", " ", "<Up>", "<Down>", "<Left>", "<Right>", "<Del>", "<F1>",
        "<Bksp>", "<PgDn>",  "<Home>",  ".", "-",    "*",      "<Esc>"};
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::string script;
    for (int k = 0; k < keys; ++k) {
        const std::string& key = pool[pick(rng)];
        // Esc backs out of most screens; keep it rare so that the runs get deep.
        if (key == "<Esc>" && rng() % 4 != 0) continue;
        script += key;
    }
    return script;
}

TEST(SortProgramRandomKeys, EveryJobSurvives) {
    FixtureData data(fiveFoods(), {{3, 2000}, {4, 50}});
    const std::pair<int, char> jobs[] = {{19, 'J'}, {19, 'K'}, {19, 'L'},
                                         {18, 'M'}, {18, 'N'}, {18, 'O'}};
    std::mt19937 rng(20261222);
    for (auto [code, letter] : jobs) {
        for (int round = 0; round < 15; ++round) {
            const std::string keys = randomScript(rng, 300);
            SortRun run(data.path(), keys);
            prepareSession(run.session(), code, letter);
            addDietFood(run.session(), 11, 2, 'L');
            addDietFood(run.session(), 15, 1);
            ASSERT_NO_THROW(run.run()) << letter << " " << keys;
            EXPECT_EQ(run.state().requestCode, code);
            EXPECT_EQ(run.state().diet.count, 2);
            EXPECT_LE(run.state().nutrientChoice.size(), 5u);
            const Screen& s = run.screen();
            EXPECT_TRUE(s.cursorRow >= 1 && s.cursorRow <= 25 && s.cursorCol >= 1 &&
                        s.cursorCol <= 81)
                << letter << " " << keys;
        }
    }
}

}  // namespace
}  // namespace dietrix::sort::testing
