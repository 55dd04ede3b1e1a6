// The nutrient charts written over the bar area of the graphic analysis (keys C, F and R).
#include <gtest/gtest.h>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

// The text of a chart line behind the frame character and its bar start: from column 22 up to
// the first blank.
std::string chartBar(const Screen& s, int row) {
    std::string text = cells(s, row, 22, 50);
    return text.substr(0, text.find(' '));
}

// 400 kcal: protein 15 %, carbohydrate 50 %, fat 35 % (saturated 10, mono 5, poly 10). Calcium
// over phosphorus is twice that of the allowance; sodium over potassium has no allowance.
struct ShareData {
    explicit ShareData(const std::vector<int>& ratios = {2, 14, 15, 12, 13})
        : data({{101, fixtureFood("SHARE FOOD", {{3, 400},
                                                 {4, 15},
                                                 {5, 50},
                                                 {6, 15.56},
                                                 {9, 4.44},
                                                 {46, 2.22},
                                                 {47, 4.44},
                                                 {8, 100},
                                                 {14, 800},
                                                 {15, 400},
                                                 {12, 1000},
                                                 {13, 500}})}},
               fixtureAllowances("SHARE SET", {{3, 2000},
                                               {4, 50},
                                               {5, 300},
                                               {6, 65},
                                               {9, 20},
                                               {8, 300},
                                               {14, 1000},
                                               {15, 1000},
                                               {12, 2000}})) {
        data.displayList({1, 2, 3, 4}, ratios);
    }
    HeadlessResult run(const std::string& keys) {
        return runKeys(enterFoods({"101"}) + "4" + keys, data.setup());
    }
    FixtureData data;
};

TEST(NutrientCharts, ComponentsInModeOne) {
    ShareData d;
    const Screen s = d.run("C").screen;
    EXPECT_EQ(cells(s, 2, 1, 78), "\xBA    COMPONENTS     RDA: SHARE SET" + std::string(17, ' ') +
                                      "Actual       Goal    % Goal");
    EXPECT_EQ(trimRight(cells(s, 3, 2, 78)), std::string(78, '\xC4'));  // the divider stays
    // Protein: 15 % of 100 x 26 = 3.9 characters; goal 20 % = 5.2; 75 % of the goal.
    EXPECT_EQ(cells(s, 4, 1, 21), "\xBA    Protein        ]");
    EXPECT_EQ(chartBar(s, 4), "====");
    EXPECT_EQ(cells(s, 4, 50, 29), "    15 %       20 %      75 %");
    EXPECT_EQ(cells(s, 5, 1, 21), "\xBA" + std::string(19, ' ') + "]");
    EXPECT_EQ(chartBar(s, 5), "*****");
    EXPECT_EQ(cells(s, 5, 49, 30), "15.000 g  50.000 g        30 %");
    EXPECT_EQ(cells(s, 6, 1, 2), "\xBA ");  // the empty line between rows keeps the frame
    EXPECT_EQ(cells(s, 7, 6, 12), "Carbohydrate");
    EXPECT_EQ(cells(s, 7, 50, 29), "    50 %       50 %     100 %");
    EXPECT_EQ(cells(s, 10, 6, 3), "Fat");
    EXPECT_EQ(cells(s, 10, 50, 29), "    35 %       30 %     117 %");
    EXPECT_EQ(cells(s, 12, 1, 48), "\xBA" + std::string(19, ' ') + std::string(27, '_') + " ");
    EXPECT_EQ(cells(s, 13, 1, 50),
              "\xBA" + std::string(19, ' ') + "^0     ^25   ^50    ^75   ^100");
    EXPECT_EQ(cells(s, 14, 1, 49), "\xBA" + std::string(20, ' ') + "===== Actual     ***** Goal ");
    EXPECT_EQ(trimRight(cells(s, 15, 2, 78)), "");
}

TEST(NutrientCharts, ColumnsOfTheOtherModes) {
    ShareData d;
    const Screen two = d.run("<Enter>C").screen;
    EXPECT_EQ(cells(two, 2, 52, 27), std::string(11, ' ') + "Actual    % Goal");
    EXPECT_EQ(chartBar(two, 4), "======");  // 15 % of 37 = 5.55
    EXPECT_EQ(cells(two, 4, 60, 19), "    15 %       75 %");
    EXPECT_EQ(cells(two, 5, 60, 19), "15.000 g       30 %");
    const Screen three = d.run("<Enter><Enter>C").screen;
    EXPECT_EQ(cells(three, 2, 52, 27), std::string(21, ' ') + "Actual");
    EXPECT_EQ(cells(three, 4, 71, 8), "    15 %");
    EXPECT_EQ(cells(three, 5, 70, 9), "15.000 g ");
    const Screen four = d.run("<Enter><Enter><Enter>C").screen;
    EXPECT_EQ(cells(four, 2, 52, 27), std::string(21, ' ') + "% Goal");
    EXPECT_EQ(cells(four, 4, 71, 8), "    75 %");
    EXPECT_EQ(trimRight(cells(four, 5, 23, 56)), std::string(9, '*'));  // 20 % of 48 = 9.6
}

TEST(NutrientCharts, FatProfile) {
    ShareData d;
    const Screen s = d.run("F").screen;
    EXPECT_EQ(cells(s, 2, 6, 11), "FAT PROFILE");
    struct Row {
        int row;
        const char* name;
        int bar, goalBar;
        const char* columns;
    } rows[] = {
        {4, "Fat", 15, 13, "    35 %       30 %     117 %"},  // 35 of 60 x 26 = 15.2
        {7, "Saturated Fat", 4, 4, "    10 %       10 %     100 %"},
        {10, "Monounsat Fat", 2, 4, "     5 %       10 %      50 %"},
        {13, "Polyunsat Fat", 4, 4, "    10 %       10 %     100 %"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(trimRight(cells(s, r.row, 6, 15)), r.name);
        EXPECT_EQ(chartBar(s, r.row), std::string(r.bar, '='));
        EXPECT_EQ(chartBar(s, r.row + 1), std::string(r.goalBar, '*'));
        EXPECT_EQ(cells(s, r.row, 50, 29), r.columns);
    }
    EXPECT_EQ(cells(s, 8, 49, 30), " 4.440 g  20.000 g        22 %");
    EXPECT_EQ(cells(s, 11, 49, 30), " 2.220 g     No RDA     No RDA");
    EXPECT_EQ(cells(s, 16, 20, 45), " ^0     ^15   ^30    ^45   ^60" + std::string(15, ' '));
}

TEST(NutrientCharts, AFatShareAboveSixtyFillsTheBar) {
    FixtureData data({{101, fixtureFood("OIL", {{3, 90}, {4, 1}, {6, 10}})}},
                     fixtureAllowances("OIL SET", {{3, 2000}}));
    const Screen s = runKeys(enterFoods({"101"}) + "4F", data.setup()).screen;
    EXPECT_EQ(cells(s, 4, 50, 8), "    96 %");
    EXPECT_EQ(chartBar(s, 4), std::string(26, '='));
}

TEST(NutrientCharts, Ratios) {
    ShareData d;
    const Screen s = d.run("R").screen;
    EXPECT_EQ(cells(s, 2, 6, 6), "RATIOS");
    EXPECT_EQ(cells(s, 2, 52, 27), "Actual        RDA     % RDA");
    // Ca:P 2 against 1: 200 % fills the bar of W - 4 = 22; the goal of 100 % is half of it.
    EXPECT_EQ(cells(s, 4, 1, 21), "\xBA    Ca:P           ]");
    EXPECT_EQ(chartBar(s, 4), std::string(22, '='));
    EXPECT_EQ(cells(s, 4, 47, 32), " 2.000 mg:mg      1.000    200 %");
    EXPECT_EQ(chartBar(s, 5), std::string(11, '*'));
    // Na:K has no allowance ratio: no goal bar, "No RDA".
    EXPECT_EQ(cells(s, 7, 6, 4), "Na:K");
    EXPECT_EQ(chartBar(s, 7), "");
    EXPECT_EQ(cells(s, 7, 47, 32), " 2.000 mg:mg     No RDA   No RDA");
    EXPECT_EQ(cells(s, 8, 21, 2), "] ");
    EXPECT_EQ(cells(s, 9, 1, 44), "\xBA" + std::string(19, ' ') + std::string(23, '_') + " ");
    EXPECT_EQ(cells(s, 10, 1, 50),
              "\xBA            % RDA: ^0    ^50  ^100  ^150 ^200" + std::string(4, ' '));
}

TEST(NutrientCharts, RatiosThatCannotBeComputed) {
    // Potassium and phosphorus are 0: sodium over potassium is not meaningful; a food without
    // calcium and phosphorus data has no data for the ratio.
    FixtureData data(
        {{101, fixtureFood("SALT", {{3, 10}, {12, 400}, {13, 0}, {14, -1}, {15, -1}})}},
        fixtureAllowances("RATIO SET", {{12, 2000}, {13, 4000}, {14, 1000}, {15, 700}}));
    data.displayList({1}, {2, 14, 15, 12, 13});
    const Screen s = runKeys(enterFoods({"101"}) + "4R", data.setup()).screen;
    EXPECT_EQ(cells(s, 4, 47, 32), "     No Data      1.429  No Data");
    EXPECT_EQ(cells(s, 7, 47, 32), "         N/M      0.500      N/M");
}

TEST(NutrientCharts, WithoutRatiosTheAreaStaysEmpty) {
    ShareData d({0});
    const Screen s = d.run("R").screen;
    for (int row = 4; row <= 18; ++row) EXPECT_EQ(trimRight(cells(s, row, 2, 78)), "") << row;
}

TEST(NutrientCharts, TheBarsComeBackWithG) {
    ShareData d;
    HeadlessResult chart = d.run("C");
    // While the chart is shown, Enter does nothing and the scrolling keys and U beep.
    HeadlessResult keys = d.run("C<Enter><Up><Down><Home>U");
    EXPECT_EQ(keys.beeps - chart.beeps, 4);
    EXPECT_EQ(cells(keys.screen, 4, 6, 7), "Protein");
    EXPECT_EQ(trimRight(cells(keys.screen, 22, 2, 78)), "");  // no hint over a chart
    const Screen back = d.run("CG").screen;
    EXPECT_EQ(cells(back, 4, 3, 6), "Energy");
    EXPECT_EQ(cells(back, 2, 3, 14), "[\x18\x19] Nutrient ");
    EXPECT_EQ(cells(back, 18, 18, 2), "^0");
    EXPECT_EQ(cells(back, 22, 9, 6), "<Ctrl>");
}

}  // namespace
}  // namespace dietrix::test
