// The allowance set and the diet analysis working state of the common area.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "data_fixtures.h"
#include "diet/data/allowances.h"
#include "diet/data/diet_state.h"
#include "diet/data/record_file.h"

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

// The shipped allowance sets: every life-stage group from one year on, record 1 the men 31-50,
// each carrying its group in the head bytes; a few figures of the current tables.
TEST(ShippedAllowances, EveryLifeStageGroupInOrder) {
    const std::filesystem::path demo = std::filesystem::path(DIETRIX_BUILD_DIR) / "demo";
    RecordFile file(demo, kAllowanceFileName);
    struct Group {
        char kind;
        int from, to;
        const char* name;
    };
    const Group groups[] = {
        {'M', 31, 50, "Man 31-50 (DRI)"},       {'C', 1, 3, "Child 1-3 (DRI)"},
        {'C', 4, 8, "Child 4-8 (DRI)"},         {'M', 9, 13, "Boy 9-13 (DRI)"},
        {'M', 14, 18, "Boy 14-18 (DRI)"},       {'M', 19, 30, "Man 19-30 (DRI)"},
        {'M', 51, 70, "Man 51-70 (DRI)"},       {'M', 71, 255, "Man 71+ (DRI)"},
        {'F', 9, 13, "Girl 9-13 (DRI)"},        {'F', 14, 18, "Girl 14-18 (DRI)"},
        {'F', 19, 30, "Woman 19-30 (DRI)"},     {'F', 31, 50, "Woman 31-50 (DRI)"},
        {'F', 51, 70, "Woman 51-70 (DRI)"},     {'F', 71, 255, "Woman 71+ (DRI)"},
        {'P', 14, 18, "Pregnancy 14-18 (DRI)"}, {'P', 19, 30, "Pregnancy 19-30 (DRI)"},
        {'P', 31, 50, "Pregnancy 31-50 (DRI)"}, {'L', 14, 18, "Lactation 14-18 (DRI)"},
        {'L', 19, 30, "Lactation 19-30 (DRI)"}, {'L', 31, 50, "Lactation 31-50 (DRI)"},
    };
    ASSERT_EQ(file.recordCount(), 20);
    for (int k = 0; k < 20; ++k) {
        AllowanceRecord r = file.readAllowance(k + 1);
        std::optional<LifeStage> stage = lifeStageOf(r);
        ASSERT_TRUE(stage) << "record " << k + 1;
        EXPECT_EQ(stage->kind, groups[k].kind) << groups[k].name;
        EXPECT_EQ(stage->fromAge, groups[k].from) << groups[k].name;
        EXPECT_EQ(stage->toAge, groups[k].to) << groups[k].name;
        EXPECT_EQ(r.name.substr(0, std::string(groups[k].name).size()), groups[k].name);
        EXPECT_EQ(lifeStageBytes(*stage), r.head);
    }
    struct Figure {
        int record, slot;
        float value;
    };
    const Figure figures[] = {
        {3, 12, 1500},  // child 4-8 sodium: the 2019 reduction figure, not the 2005 upper level
        {3, 13, 2300},  // child 4-8 potassium, 2019
        {1, 13, 3400},
        {12, 13, 2600},
        {12, 17, 18},
        {13, 17, 8},
        {8, 14, 1200},
        {2, 4, 13},
        {17, 36, 600},
        {20, 23, 1300},
        {1, 3, 2663},   // 2023 equation, low active,
                        // 40 years, 177 cm, 70 kg
        {12, 3, 2063},  // 575.77 - 7.01 x 40 + 6.60 x 163 + 12.14 x 57
        {3, 3, 1400},   // mean of boy and girl of 6 years, 115 cm, 20 kg, growth 15 kcal each
        {3, 6, 54},     // 35 % of that energy as fat
        {15, 3, 2529},  // 693.35 - 2.04 x 16 + 5.73 x 163 + 10.20 x 54 + 9.16 x 20 + 200
        {17, 3, 2510},  // the same at 40 years and 57 kg
        {19, 3, 2568},  // the woman of 25 plus 400 kcal of lactation
        // amino acids: the RDA in mg per kg a day times the group's reference weight
        {1, 51, 2.94f},    // leucine 42 x 70 kg
        {12, 49, 0.798f},  // histidine 14 x 57 kg
        {2, 58, 0.096f},   // tryptophan 8 x 12 kg
        {5, 51, 2.87f},    // leucine 47 x 61 kg, three digits above 2.768
        {9, 59, 0.999f},   // valine 27 x 37 kg
        {16, 52, 2.91f},   // lysine 51 x 57 kg, the weight before pregnancy
        {18, 50, 1.62f},   // isoleucine 30 x 54 kg
        {20, 57, 1.71f},   // threonine 30 x 57 kg
    };
    for (const Figure& f : figures) {
        AllowanceSet set = readAllowanceSet(demo, f.record);
        EXPECT_FLOAT_EQ(set.values[f.slot], f.value) << "record " << f.record << " slot " << f.slot;
    }
}

// Blank head bytes, or bytes that are no group, say nothing of a life stage.
TEST(ShippedAllowances, HeadBytesWithoutAGroup) {
    AllowanceRecord r;
    r.head = {' ', ' ', ' ', ' '};
    EXPECT_FALSE(lifeStageOf(r));
    r.head = {'M', 50, 31, ' '};  // upside-down ages
    EXPECT_FALSE(lifeStageOf(r));
    r.head = {'X', 1, 3, ' '};
    EXPECT_FALSE(lifeStageOf(r));
}

}  // namespace
}  // namespace dietrix::diet
