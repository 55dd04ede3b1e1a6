// Long runs of random keys through the analysis screens, from fixed seeds: nothing may crash, hang
// or end the run with an error (the sanitizer build turns memory faults into failures).
#include <gtest/gtest.h>

#include <random>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

// Keys of the analysis screens, with a few of every other kind.
std::string randomKeys(unsigned seed, int count) {
    static const std::vector<std::string> keys = {
        "A",        "L",        "M",          "C",        "F",        "R",        "B",
        "U",        "G",        "I",          "X",        "E",        "N",        "P",
        "Z",        "1",        "4",          "4",        "-",        "0",        "5",
        "9",        "*",        "<Space>",    "<Enter>",  "<Enter>",  "<Enter>",  "<Up>",
        "<Down>",   "<PgUp>",   "<PgDn>",     "<Home>",   "<End>",    "<Left>",   "<Right>",
        "<F1>",     "<Bksp>",   "<Ctrl+B>",   "<Ctrl+M>", "<Ctrl+L>", "<Ctrl+A>", "<Ctrl+D>",
        "<Ctrl+E>", "<Ctrl+Z>", "<CtrlDown>", "<CtrlUp>", "<#0>",     "<#255>",   "101",
        "102L",     "103B"};
    std::mt19937 rng(seed);
    std::string script;
    for (int i = 0; i < count; ++i) {
        // Esc is rare, so that the run stays in the analysis most of the time, and never comes
        // with Ctrl held, which would end the suite on the main menu.
        script += rng() % 40 == 0 ? "<CtrlUp><Esc>" : keys[rng() % keys.size()];
    }
    return script;
}

TEST(AnalysisRandomKeys, NothingBreaks) {
    FixtureData data(
        {{101, fixtureFood("EGG", {{3, 80}, {4, 6}, {6, 5}, {9, 1.6}, {8, 190}})},
         {102, fixtureFood("SOUP", {{3, 120}, {4, 4}, {5, 15}, {6, -1}, {47, 1}})},
         {103, fixtureFood("JUICE", {{3, 110}, {5, 26}, {6, 0}, {2, 0.5}})}},
        fixtureAllowances(
            "RANDOM SET",
            {{3, 2000}, {4, 50}, {5, 300}, {6, 65}, {9, 20}, {8, 300}, {14, 1000}, {15, 700}}));
    data.displayList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 44, 45},
                     {2, 14, 15, 46, 47});
    // Many short runs: a long one soon wanders off into the other programs of the suite.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessResult r = runKeys(
            enterFoods({"101B", "102L", "103"}) + "4" + randomKeys(seed, 400), data.setup());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.error, "");
    }
}

}  // namespace
}  // namespace dietrix::test
