// Percent of allowance, the "No Data" rule, energy shares, CSI, P:S and the configured ratios.
#include <gtest/gtest.h>

#include "diet/data/derived_measures.h"

namespace dietrix::diet {
namespace {

SlotValues values(std::initializer_list<std::pair<int, float>> slots) {
    SlotValues v{};
    for (auto [slot, value] : slots) v[slot] = value;
    return v;
}

TEST(PercentOfAllowance, NeedsAnAllowanceAboveZero) {
    struct Case {
        float current, allowance, percent;
    };
    const Case cases[] = {{50, 200, 25}, {0, 200, 0}, {300, 200, 150},
                          {-1, 200, -1}, {50, 0, -1}, {50, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(percentOfAllowance(c.current, c.allowance), c.percent) << c.current;
    }
    SlotValues all = percentsOfAllowance(values({{2, 5}, {3, 1000}, {60, 1}}),
                                         values({{2, 10}, {3, 2000}, {60, 4}}));
    EXPECT_FLOAT_EQ(all[2], -1);  // cost is not compared
    EXPECT_FLOAT_EQ(all[3], 50);
    EXPECT_FLOAT_EQ(all[60], 25);
    EXPECT_FLOAT_EQ(all[61], -1);
}

TEST(NoDataRule, DependsOnWhatTheTotalsComeFrom) {
    SlotValues v = values({{4, 10}, {5, -1}, {6, 0}});
    MissingCounts missing{};
    missing[4] = 2;
    missing[6] = 3;
    const CountBasis food{};
    const CountBasis diet{&missing, 3};
    const CountBasis empty{&missing, 0};
    EXPECT_FALSE(isNoData(v, 4, food));
    EXPECT_TRUE(isNoData(v, 5, food));  // a negative value
    EXPECT_FALSE(isNoData(v, 6, food));
    EXPECT_FALSE(isNoData(v, 4, diet));  // two of three foods lack it: still shown
    EXPECT_TRUE(isNoData(v, 6, diet));   // every food lacks it
    EXPECT_TRUE(isNoData(v, 7, empty));  // an empty diet or meal lacks everything
}

TEST(EnergyShares, ComeFromTheFourEnergySources) {
    struct Case {
        SlotValues v;
        EnergyShares want;
    };
    const Case cases[] = {
        // 40 + 80 + 45 = 165 kcal; the shares need not add up to 100.
        {values({{3, 165}, {4, 10}, {5, 20}, {6, 5}}), {24, 48, 27, 0, 0, 0, 0}},
        // Slot 3 of 0 means nothing is computed.
        {values({{3, 0}, {4, 10}, {5, 20}, {6, 5}}), {}},
        {values({{3, -1}, {4, 10}, {5, 20}, {6, 5}}), {}},
        // A missing fat value counts as 0 kcal.
        {values({{3, 120}, {4, 10}, {5, 20}, {6, -1}}), {33, 67, 0, 0, 0, 0, 0}},
        // Fat kinds and alcohol: 36 + 36 + 90 + 70 = 232 kcal.
        {values({{3, 232}, {4, 9}, {5, 9}, {6, 10}, {41, 10}, {9, 4}, {46, 3}, {47, -1}}),
         {16, 16, 39, 30, 16, 12, 0}},
        {values({{3, 10}}), {}},
    };
    for (const Case& c : cases) {
        EnergyShares s = energyShares(c.v);
        EXPECT_EQ(s.protein, c.want.protein);
        EXPECT_EQ(s.carbohydrate, c.want.carbohydrate);
        EXPECT_EQ(s.fat, c.want.fat);
        EXPECT_EQ(s.alcohol, c.want.alcohol);
        EXPECT_EQ(s.saturated, c.want.saturated);
        EXPECT_EQ(s.monounsaturated, c.want.monounsaturated);
        EXPECT_EQ(s.polyunsaturated, c.want.polyunsaturated);
    }
    EXPECT_EQ(energyFactorsFrom({4, 4, 9, 7}).fat, 9);
    EXPECT_EQ(energyFactorsFrom({}).alcohol, 7);
    // Other factors change the shares: fat at 10 kcal per gram.
    EXPECT_EQ(energyShares(values({{3, 1}, {4, 10}, {6, 4}}), {4, 4, 10, 7}).fat, 50);
}

TEST(Csi, ForFoodDietMealAndGoal) {
    EXPECT_FLOAT_EQ(foodCsi(values({{9, 4}, {8, 200}})), 14.04f);
    EXPECT_FLOAT_EQ(foodCsi(values({{9, -1}, {8, 200}})), -1);
    EXPECT_FLOAT_EQ(foodCsi(values({{9, 4}, {8, -1}})), -1);

    SlotTotals t{};
    t[9] = 4;
    t[8] = 200;
    MissingCounts missing{};
    EXPECT_FLOAT_EQ(totalsCsi(t, missing, 2), 14.04f);
    missing[9] = 1;
    EXPECT_FLOAT_EQ(totalsCsi(t, missing, 2), 14.04f);  // one of two foods has saturated fat
    missing[9] = 2;
    EXPECT_FLOAT_EQ(totalsCsi(t, missing, 2), -1);
    EXPECT_FLOAT_EQ(totalsCsi(SlotTotals{}, MissingCounts{}, 0), -1);  // empty

    EXPECT_FLOAT_EQ(goalCsi(values({{9, 20}, {8, 300}})), 35.2f);
    EXPECT_FLOAT_EQ(goalCsi(values({{9, -1}, {8, 300}})), -1);
}

TEST(PsRatio, GuardsTheDivision) {
    EXPECT_FLOAT_EQ(actualPsRatio(values({{47, 6}, {9, 4}})), 1.5f);
    EXPECT_FLOAT_EQ(actualPsRatio(values({{47, 6}, {9, 0}})), -1);
    EXPECT_FLOAT_EQ(actualPsRatio(values({{47, -1}, {9, 4}})), -1);
    EXPECT_FLOAT_EQ(actualPsRatio(values({{47, 0}, {9, 4}})), 0);

    std::vector<double> goals(26, 0);
    goals[9] = 10;
    goals[11] = 10;
    EXPECT_FLOAT_EQ(goalPsRatio(goals), 1);
    goals[9] = 0;
    EXPECT_FLOAT_EQ(goalPsRatio(goals), -1);
    goals[9] = 10;
    goals[11] = -1;
    EXPECT_FLOAT_EQ(goalPsRatio(goals), -1);
}

TEST(ConfiguredRatios, ComputeStatusAndPercentage) {
    std::vector<std::string> abbrevs(65), units(65);
    abbrevs[11] = "CA";
    abbrevs[12] = "P";
    abbrevs[4] = "PRO";
    abbrevs[5] = "CHO";
    abbrevs[20] = "FE";
    abbrevs[21] = "ZN";
    units[11] = "mg";
    units[12] = "mg";
    const std::vector<int> ratioList = {3, 11, 12, 4, 5, 20, 21};
    SlotValues allowance = values({{11, 800}, {12, 800}, {4, -1}, {5, 300}, {20, 10}, {21, 15}});
    SlotValues current = values({{11, 1200}, {12, 1000}, {4, 50}, {5, 0}, {20, -1}, {21, -1}});
    MissingCounts missing{};
    std::vector<RatioResult> r =
        configuredRatios(ratioList, current, allowance, {&missing, 2}, abbrevs, units);
    ASSERT_EQ(r.size(), 3u);

    EXPECT_EQ(r[0].label, " CA:P");
    EXPECT_FLOAT_EQ(r[0].allowanceRatio, 1);
    EXPECT_FLOAT_EQ(r[0].actualRatio, 1.2f);
    EXPECT_EQ(r[0].unitText, " mg:mg");
    EXPECT_EQ(r[0].statusText, "");
    EXPECT_EQ(r[0].percentage, 120);
    EXPECT_EQ(r[0].goal, 100);

    // Numerator known, denominator total 0: not meaningful, not "No Data"; no allowance ratio.
    EXPECT_FLOAT_EQ(r[1].allowanceRatio, -1);
    EXPECT_FLOAT_EQ(r[1].actualRatio, -1);
    EXPECT_EQ(r[1].statusText, "         N/M");
    EXPECT_EQ(r[1].unitText, "");
    EXPECT_EQ(r[1].percentage, 0);
    EXPECT_EQ(r[1].goal, 0);

    EXPECT_EQ(r[2].statusText, "     No Data");
    EXPECT_EQ(r[2].percentage, 0);
    EXPECT_EQ(r[2].goal, 100);

    std::vector<double> goals(26, 7);
    storeRatioGoals(r, goals);
    EXPECT_EQ(goals[11], 7);
    EXPECT_EQ(goals[12], 100);
    EXPECT_EQ(goals[13], 0);
    EXPECT_EQ(goals[14], 100);

    EXPECT_TRUE(configuredRatios({0, 11, 12}, current, allowance, {}, abbrevs, units).empty());
}

TEST(PercentOfGoal, IsNotRounded) {
    EXPECT_FLOAT_EQ(percentOfGoal(27, 30), 90);
    EXPECT_FLOAT_EQ(percentOfGoal(1, 0.4f), 250);
    EXPECT_FLOAT_EQ(percentOfGoal(10, 0), 0);
}

}  // namespace
}  // namespace dietrix::diet
