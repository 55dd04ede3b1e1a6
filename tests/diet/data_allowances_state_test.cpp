// The allowance set and the diet analysis working state of the common area.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "data_fixtures.h"
#include "diet/data/allowances.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {
namespace {

using testing::makeDecoded;
using testing::makeFood;
using testing::TempDataDir;

AllowanceRecord allowanceRecord(const std::string& name) {
    AllowanceRecord r;
    r.name = name;
    r.name.resize(kNameLength, ' ');
    for (auto& w : r.words) w = kNoDataWord;
    r.words[3] = encodeWord(2700);
    r.words[4] = encodeWord(56);
    return r;
}

TEST(AllowanceTitle, IsCutTo30Characters) {
    EXPECT_EQ(allowanceTitle("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "RDA: ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(allowanceTitle("MAN"), "RDA: MAN");
    // The record's name field is blank padded, and so is the title made from it.
    EXPECT_EQ(allowanceTitle("MAN" + std::string(23, ' ')), "RDA: MAN" + std::string(22, ' '));
}

TEST(AllowanceSet, ReadsRecordOneWithMissingValuesNegative) {
    TempDataDir dir;
    dir.writeAllowances({allowanceRecord("ADULT MAN 31-50"), allowanceRecord("ADULT WOMAN")});
    AllowanceSet set = readAllowanceSet(dir.path());
    EXPECT_EQ(set.name, "ADULT MAN 31-50           ");
    EXPECT_EQ(set.title, "RDA: ADULT MAN 31-50          ");
    EXPECT_FLOAT_EQ(set.values[3], 2700);
    EXPECT_FLOAT_EQ(set.values[4], 56);
    EXPECT_LT(set.values[5], 0);
    EXPECT_EQ(set.typeSelectionLimit, 49);
    EXPECT_EQ(readAllowanceSet(dir.path(), 2).name.substr(0, 11), "ADULT WOMAN");
}

TEST(AllowanceSet, AMissingOrShortFileIsReportedByName) {
    TempDataDir dir;
    EXPECT_THROW(
        {
            try {
                readAllowanceSet(dir.path());
            } catch (const DataFileError& e) {
                EXPECT_STREQ(e.what(), "rda3vals: file not found");
                throw;
            }
        },
        DataFileError);
    dir.write("rda3vals", std::string(159, ' '));
    try {
        readAllowanceSet(dir.path());
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(),
                     "rda3vals: record 1 expected, the file holds no complete record of 160 bytes");
    }
}

TEST(AllowanceType, AcceptsOneToTheLimit) {
    EXPECT_FALSE(allowanceTypeAccepted(0));
    EXPECT_TRUE(allowanceTypeAccepted(1));
    EXPECT_TRUE(allowanceTypeAccepted(49));
    EXPECT_FALSE(allowanceTypeAccepted(50));
}

TEST(DietStateOfTheCommonArea, IsCreatedFreshAndThenKept) {
    CommonArea area;
    DietState& state = dietState(area);
    EXPECT_EQ(state.requestCode, 0);
    EXPECT_EQ(state.diet.name, "Untitled");
    EXPECT_EQ(state.diet.count, 0);
    EXPECT_EQ(state.menuFlag, MenuFlag::Main);
    EXPECT_EQ(state.entriesBasis, EntriesBasis::NotChosen);
    EXPECT_EQ(state.settings.percentageBase, 100);
    EXPECT_FLOAT_EQ(state.units.tables.volumeChain[8], 3.78537f);
    EXPECT_EQ(state.allowances.typeSelectionLimit, 49);
    EXPECT_EQ(state.comments.maxLines, 100);

    state.diet.name = "LUNCH";
    state.requestCode = 19;
    EXPECT_EQ(&dietState(area), &state);
    EXPECT_EQ(dietState(area).diet.name, "LUNCH");
}

TEST(DietStateOfTheCommonArea, APlainWorkingStateKeepsWhatItHolds) {
    CommonArea area;
    area.tier3 = std::make_unique<WorkingState>();
    area.tier3->requestCode = 9;
    area.tier3->comments.lines[1] = "Eat more fruit.";
    area.tier3->comments.count = 1;
    DietState& state = dietState(area);
    EXPECT_EQ(state.requestCode, 9);
    EXPECT_EQ(state.comments.lines[1], "Eat more fruit.");
    EXPECT_EQ(state.diet.name, "Untitled");
}

TEST(DietStateOfTheCommonArea, AFirstStartLoadsIndexCategoriesAndAllowances) {
    TempDataDir dir;
    dir.writeFoods({{104, makeFood("APPLE", {{0, 138}, {62, 9}})},
                    {107, makeFood("BANANA", {{0, 118}, {62, 9}})}});
    dir.writeAllowances({allowanceRecord("ADULT MAN 31-50")});
    CommonArea area;
    DietState& state = dietState(area);
    state.currentValues.fill(5);
    loadFoodDataAndAllowances(state, dir.path());
    EXPECT_EQ(state.foods.index.count(), 2);
    EXPECT_EQ(state.foods.categories.foodCounts[9], 2);
    EXPECT_EQ(state.allowances.title, "RDA: ADULT MAN 31-50          ");
    EXPECT_FLOAT_EQ(state.currentValues[3], 0);  // the empty diet's totals

    addFood(
        state.diet, makeDecoded(104, "APPLE", {{0, 138}, {3, 72}}),
        [] {
            PortionChoice p;
            p.amount = 1;
            p.gramsPerUnit = 138;
            p.scaleFactor = 1;
            return p;
        }(),
        kNoMealCode);
    showDietTotals(state);
    EXPECT_FLOAT_EQ(state.currentValues[3], 72);
}

}  // namespace
}  // namespace dietrix::diet
