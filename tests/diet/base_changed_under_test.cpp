// A diet program already running while the editor of another counsellor commits a changed food
// data base: it goes on with the base it loaded (the same foods under the same numbers, the last
// record included) and does not fail; a program started afterwards sees the new base.
#include <gtest/gtest.h>

#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "diet/data/allowances.h"
#include "diet/data/derived_measures.h"
#include "diet/data/stored_diet.h"
#include "sort/scope_foods.h"
#include "tests/diet/diet_screen_fixture.h"

namespace dietrix::diet::testing {
namespace {

using test::cells;

const std::string kOpen = "22";

// Deletes the food of `item` as the editor does: its record leaves the index, the later records
// take a record number less.
void deleteFood(const std::filesystem::path& dir, int item) {
    dbedit::FoodBase base = dbedit::readFoodBase(dir);
    const int record = findRecord(base.index, item);
    ASSERT_GT(record, 0) << item;
    dbedit::removeFood(base, record);
    dbedit::commitFoodBase(dir, base, dbedit::Renumbering{item, 0});
}

// Changes the name of the food of `item` as the editor does: its new record goes to the user food
// file, which the edit makes, at the end of the base.
void renameFood(const std::filesystem::path& dir, int item, const std::string& name) {
    dbedit::FoodBase base = dbedit::readFoodBase(dir);
    const int record = findRecord(base.index, item);
    ASSERT_GT(record, 0) << item;
    FoodRecord food = dbedit::openFoodBase(dir).record(record);
    food.name = (name + std::string(kNameLength, ' ')).substr(0, kNameLength);
    dbedit::replaceFood(base, record, item, food);
    dbedit::commitFoodBase(dir, base);
}

// Honey is a record in the middle, item 2025 the last record; the bread after the rice is changed.
void deleteHoneyAndTheLast(const std::filesystem::path& dir) {
    deleteFood(dir, kHoney);
    renameFood(dir, kNoFat, "BREAD CHANGED");
    deleteFood(dir, kLastItem);
}

// The food panel's title line after `keys`, in a diet program that loaded the base before the
// edit.
std::string shownWhileRunning(const FixtureData& data, const std::string& keys) {
    auto editedAfterStart =
        handedBack([&](Session&, DietState&) { deleteHoneyAndTheLast(data.path()); });
    DietRun run = runDiet(kOpen + keys, data.path(), editedAfterStart);
    EXPECT_FALSE(run.ended);
    return cells(run.screen, 2, 2, 29);
}

TEST(BaseChangedUnderARunningProgram, TheFoodEntryShowsTheFoodsItLoaded) {
    struct Case {
        const char* keys;
        std::string panel;
    };
    const Case cases[] = {
        {"300<Enter>", "# 300   RICE,WHITE,COOKED    "},   // a record after the deleted one
        {"2025<Enter>", "#2025   LAST ITEM OF THE BASE"},  // beyond the end of the new file
        {"272<Enter>", "# 272   HONEY,STRAINED       "},   // deleted meanwhile
        {"301<Enter>", "# 301   BREAD,NO FAT DATA    "},   // changed meanwhile
        {"HON<Enter><Enter>", "# 272   HONEY,STRAINED       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FixtureData data;
        EXPECT_EQ(shownWhileRunning(data, c.keys), c.panel);
    }
}

// A base with foods in the user food file, which the editor writes over in place: a delete there
// moves the later user records up, under the running program's index, and a change writes over a
// record; the program goes on with the records it loaded.
TEST(BaseChangedUnderARunningProgram, TheUserFoodFileItLoadedStaysItsOwn) {
    struct Case {
        const char* keys;
        std::string panel;
    };
    const Case cases[] = {
        {"300<Enter>", "# 300   RICE ONE             "},  // deleted meanwhile
        {"301<Enter>", "# 301   BREAD ONE            "},  // moved up and changed meanwhile
        {"123<Enter>", "# 123   MILK ONE             "},  // moved up meanwhile
        {"2025<Enter>", "#2025   LAST ITEM OF THE BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FixtureData data;
        renameFood(data.path(), kRice, "RICE ONE");
        renameFood(data.path(), kNoFat, "BREAD ONE");
        renameFood(data.path(), kMilk, "MILK ONE");
        auto editedAfterStart = handedBack([&](Session&, DietState&) {
            deleteFood(data.path(), kRice);
            renameFood(data.path(), kNoFat, "BREAD TWO");
        });
        DietRun run = runDiet(kOpen + c.keys, data.path(), editedAfterStart);
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(cells(run.screen, 2, 2, 29), c.panel);
        DietRun after = runDiet(kOpen + "301<Enter>", data.path());
        EXPECT_EQ(cells(after.screen, 2, 2, 29), "# 301   BREAD TWO            ");
    }
}

// A change of a shipped food adds its record at the end of the user food file, written over in
// place: the running program never reads past the records of its index, and still shows the
// foods it loaded, the user file's among them.
TEST(BaseChangedUnderARunningProgram, ARecordAddedToTheUserFoodFileIsNotSeenWhileRunning) {
    struct Case {
        const char* keys;
        std::string panel;
    };
    const Case cases[] = {
        {"300<Enter>", "# 300   RICE ONE             "},
        {"272<Enter>", "# 272   HONEY,STRAINED       "},  // changed meanwhile
        {"2025<Enter>", "#2025   LAST ITEM OF THE BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FixtureData data;
        renameFood(data.path(), kRice, "RICE ONE");
        auto editedAfterStart =
            handedBack([&](Session&, DietState&) { renameFood(data.path(), kHoney, "HONEY TWO"); });
        DietRun run = runDiet(kOpen + c.keys, data.path(), editedAfterStart);
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(cells(run.screen, 2, 2, 29), c.panel);
    }
    FixtureData data;
    renameFood(data.path(), kRice, "RICE ONE");
    renameFood(data.path(), kHoney, "HONEY TWO");
    DietRun after = runDiet(kOpen + "272<Enter>", data.path());
    EXPECT_EQ(cells(after.screen, 2, 2, 29), "# 272   HONEY TWO            ");
}

// The category list takes its lines from the food file: Other Foods holds the rice (a record after
// the deleted honey) and the last record.
TEST(BaseChangedUnderARunningProgram, TheCategoryListShowsTheFoodsItLoaded) {
    FixtureData data;
    auto editedAfterStart =
        handedBack([&](Session&, DietState&) { deleteHoneyAndTheLast(data.path()); });
    DietRun run = runDiet(kOpen + "C<Enter><Enter>", data.path(), editedAfterStart);
    EXPECT_EQ(cells(run.screen, 5, 29, 34), "   1  300  RICE,WHITE,COOKED      ");
    EXPECT_EQ(cells(run.screen, 9, 29, 34), "   5 2025  LAST ITEM OF THE BASE  ");
    EXPECT_EQ(cells(run.screen, 22, 29, 16), "Other Foods ( 5)");
}

TEST(BaseChangedUnderARunningProgram, AProgramStartedAfterTheEditSeesTheNewBase) {
    FixtureData data;
    deleteHoneyAndTheLast(data.path());
    DietRun rice = runDiet(kOpen + "300<Enter>", data.path());
    EXPECT_EQ(cells(rice.screen, 2, 2, 29), "# 300   RICE,WHITE,COOKED    ");
    DietRun bread = runDiet(kOpen + "301<Enter>", data.path());
    EXPECT_EQ(cells(bread.screen, 2, 2, 29), "# 301   BREAD CHANGED        ");
    for (const char* item : {"272", "2025"}) {
        DietRun gone = runDiet(kOpen + item + "<Enter>", data.path());
        EXPECT_NE(test::rowText(gone.screen, 12)
                      .find("Item " + std::string(item) + " is not in the food data base."),
                  std::string::npos)
            << item;
    }
    DietRun honey = runDiet(kOpen + "HON<Enter>", data.path());
    EXPECT_EQ(stateOf(honey).searchResults.items, (std::vector<int>{kHoneydew}));
}

// The sort's reader, a stored diet rebuilt and the allowance sets read from the files the base
// was loaded with.
TEST(BaseChangedUnderARunningProgram, OtherReadersKeepTheLoadedBase) {
    FixtureData data;
    const FoodDataBase db = loadFoodDataBase(data.path());
    DietState state;
    state.entriesBasis = EntriesBasis::DietAnalysis;
    state.foods = db;
    const std::vector<std::string> portions(16, "1 SERVING");
    for (int item : {kRice, kLastItem}) {
        DecodedFood f = *readFood(db, item);
        UnitList list = buildUnitList(state.entriesBasis, f.portionCode, portions);
        PortionChoice c = choosePortion(state.entriesBasis, list, list.defaultPosition,
                                        f.portionCode, f.portionWeight(), 1);
        ASSERT_EQ(addFood(state.diet, f, c, kNoMealCode), DietError::None);
    }
    const StoredDiet stored = storedDietFromState(state, StoredKind::Diet, 1, "2026-01-01 10:00");

    deleteHoneyAndTheLast(data.path());
    AllowanceRecord other;
    other.name = "ANOTHER SET";
    other.name.resize(kNameLength, ' ');
    FileSet sets(data.path(), kFoodFileSet);
    sets.add(kAllowanceFileName, serialiseAllowanceRecord(other) + serialiseAllowanceRecord(other),
             0644);
    sets.commit();

    sort::FoodReader reader(db, state.diet, portions);
    sort::FoodValues last, rice;
    ASSERT_TRUE(reader.read({kLastItem, 0}, last));
    EXPECT_EQ(last.name, "LAST ITEM OF THE BASE     ");
    EXPECT_FLOAT_EQ(last.values[kSlotEnergy], 50);
    ASSERT_TRUE(reader.read({kRice, 0}, rice));
    EXPECT_EQ(rice.name.substr(0, 17), "RICE,WHITE,COOKED");

    const RebuiltDiet rebuilt = rebuildDiet(stored, data.path(), db, portions);
    EXPECT_EQ(rebuilt.notes, std::vector<std::string>{});
    ASSERT_EQ(rebuilt.diet.count, 2);
    EXPECT_EQ(rebuilt.diet.foods[2].itemNumber, kLastItem);

    EXPECT_EQ(allowanceSetNames(allowanceFileOf(db)),
              std::vector<std::string>{"ADULT FEMALE 25-50"});
    EXPECT_EQ(allowanceSetNames(data.path()).size(), 2u);  // the new file, read afresh
}

}  // namespace
}  // namespace dietrix::diet::testing
