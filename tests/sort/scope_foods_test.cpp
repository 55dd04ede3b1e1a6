// The values of a list's foods read from the food file: only the slots a list asks for are decoded,
// and those come out as a read of every slot gives them.
#include "sort/scope_foods.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "diet/data/derived_measures.h"
#include "sort/sort_table.h"
#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

const std::vector<std::string> kPortions = {"  NONE", "  SERVINGS", "  CUP"};

// The five foods, then 11 again in the diet at position 1 with twice its values.
struct ScopeFoodsFixture : ::testing::Test {
    FixtureData data{fiveFoods()};
    diet::FoodIndex index = diet::loadFoodIndex(data.path());
    diet::Diet diet;
    std::vector<ScopeFood> foods = dataBaseFoods(index);

    ScopeFoodsFixture() {
        diet.count = 1;
        diet.foods[1].itemNumber = 11;
        diet.foods[1].mealCode = 'L';
        diet.foods[1].scaleFactor = 2;
        diet.foods[1].serving = 2;
        diet.foods[1].portionText = "SLICES";
        foods.push_back({11, 1});
    }
    std::vector<FoodValues> read(const ValueSlots& slots) {
        return readFoodValues(data.path(), index, diet, foods, kPortions, slots);
    }
};

TEST_F(ScopeFoodsFixture, TheSlotsAskedForAsAReadOfEverySlotGivesThem) {
    const std::vector<FoodValues> every = read(kEveryValueSlot);
    ASSERT_EQ(every.size(), 6u);
    EXPECT_FLOAT_EQ(every[5].values[diet::kSlotProtein], 6);  // scaled by 2
    EXPECT_FLOAT_EQ(every[0].values[diet::kSlotCsi], 1.01f * 1 + 0.05f * 50);
    const std::vector<std::vector<int>> cases = {
        {}, {diet::kSlotProtein}, {diet::kSlotCsi}, {diet::kSlotEnergy, 5, 63}, {0, 60, 61, 62}};
    for (const std::vector<int>& asked : cases) {
        ValueSlots slots;
        for (int s : asked) slots.set(s);
        const std::vector<FoodValues> got = read(slots);
        ASSERT_EQ(got.size(), every.size());
        for (size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "slots " << slots << ", food " << k);
            EXPECT_EQ(got[k].reference, every[k].reference);
            EXPECT_EQ(got[k].name, every[k].name);
            EXPECT_EQ(got[k].portionText, every[k].portionText);
            EXPECT_EQ(got[k].mealLetter, every[k].mealLetter);
            EXPECT_EQ(got[k].exchange, every[k].exchange);
            for (int s = 0; s < diet::kValueSlots; ++s) {
                if (slots.test(s)) {
                    EXPECT_EQ(got[k].values[s], every[k].values[s]) << "slot " << s;
                } else if (s != diet::kSlotCholesterol && s != diet::kSlotSaturatedFat) {
                    EXPECT_EQ(got[k].values[s], -1.0f) << "slot " << s;
                }
            }
        }
    }
}

// The value table and the sorted listing read every food into the same values.
TEST_F(ScopeFoodsFixture, OneValuesReadOverAndOverGetsEachFoodWhole) {
    const std::vector<FoodValues> fresh = read(kEveryValueSlot);
    FoodReader reader(data.path(), index, diet, kPortions);
    FoodValues v;
    for (size_t k : {5u, 1u, 5u, 0u, 4u, 3u, 5u, 2u}) {
        ASSERT_TRUE(reader.read(foods[k], v));
        EXPECT_EQ(v.reference, fresh[k].reference) << k;
        EXPECT_EQ(v.mealLetter, fresh[k].mealLetter) << k;
        EXPECT_EQ(v.serving, fresh[k].serving) << k;
        EXPECT_EQ(v.name, fresh[k].name) << k;
        EXPECT_EQ(v.portionText, fresh[k].portionText) << k;
        EXPECT_EQ(v.values, fresh[k].values) << k;
        EXPECT_EQ(v.exchange, fresh[k].exchange) << k;
    }
    EXPECT_FALSE(reader.read({13 + 1000, 0}, v));
}

// What a list that makes only the lines it shows counts on: lists gives the foods read gives, and
// says when a name or a meal letter holds a line end.
TEST_F(ScopeFoodsFixture, ListsGivesTheFoodsReadGivesAndSeesLineEnds) {
    FoodReader reader(data.path(), index, diet, kPortions);
    std::vector<ScopeFood> asked = foods;
    asked.push_back({13 + 1000, 0});  // no record, not in the diet
    FoodValues v;
    bool movesCursor = false;
    for (const ScopeFood& f : asked) {
        EXPECT_EQ(reader.lists(f, movesCursor), reader.read(f, v)) << f.itemNumber;
    }
    EXPECT_FALSE(movesCursor);
    diet.count = 2;
    diet.foods[2].itemNumber = 4000;  // no record: the name it was entered with
    diet.foods[2].name = "BREAD\nWHITE";
    EXPECT_TRUE(reader.lists({4000, 2}, movesCursor));
    EXPECT_TRUE(movesCursor);
    movesCursor = false;
    diet.foods[2].name = "BREAD,WHITE";
    diet.foods[2].mealCode = '\r';
    EXPECT_TRUE(reader.lists({4000, 2}, movesCursor));
    EXPECT_TRUE(movesCursor);
}

// The sort table reads only its key's values, and gets the entries a table of the foods read whole
// gives, for every kind of key and basis, the diet's scaled food among them.
TEST_F(ScopeFoodsFixture, TheSortTableReadForItsKeyIsTheTableOfTheWholeFoods) {
    struct Case {
        const char* what;
        SortMode mode;
        int slot, group, numerator, denominator;
        Basis basis;
    } cases[] = {
        {"protein", SortMode::Nutrient, diet::kSlotProtein, 1, 0, 0, Basis::Portion},
        {"protein per 100 g", SortMode::Nutrient, diet::kSlotProtein, 1, 0, 0, Basis::Per100Grams},
        {"protein per 100 kcal", SortMode::Nutrient, diet::kSlotProtein, 1, 0, 0,
         Basis::Per100Kcal},
        {"CSI", SortMode::Nutrient, diet::kSlotCsi, 1, 0, 0, Basis::Portion},
        {"exchange 1", SortMode::Exchange, 0, 1, 0, 0, Basis::Portion},
        {"exchange 2 per 100 kcal", SortMode::Exchange, 0, 2, 0, 0, Basis::Per100Kcal},
        {"protein share", SortMode::Ratio, 0, 1, diet::kSlotProtein, diet::kSlotEnergy,
         Basis::Portion},
        {"fat:cholesterol", SortMode::Ratio, 0, 1, diet::kSlotFat, diet::kSlotCholesterol,
         Basis::Portion},
    };
    for (const Case& c : cases) {
        SortChoice choice;
        choice.mode = c.mode;
        choice.slot = c.slot;
        choice.group = c.group;
        choice.numerator = c.numerator;
        choice.denominator = c.denominator;
        choice.factor = c.mode == SortMode::Ratio && c.denominator == diet::kSlotEnergy ? 4 : 1;
        choice.basis = c.basis;
        const std::vector<SortEntry> expected = sortTable(read(kEveryValueSlot), choice, 0.5);
        FoodReader reader(data.path(), index, diet, kPortions, sortSlots(choice));
        std::vector<ScopeFood> asked = foods;
        asked.insert(asked.begin() + 2, {13 + 1000, 0});  // no record: left out
        std::vector<ScopeFood> listed;
        const std::vector<SortEntry> got = readSortTable(reader, asked, choice, 0.5, listed);
        ASSERT_EQ(got.size(), expected.size()) << c.what;
        ASSERT_EQ(listed.size(), got.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << c.what << ", entry " << k);
            EXPECT_EQ(listed[k].itemNumber, foods[k].itemNumber);
            EXPECT_EQ(listed[k].dietPosition, foods[k].dietPosition);
            EXPECT_EQ(got[k].reference, expected[k].reference);
            EXPECT_EQ(got[k].key, expected[k].key);
            EXPECT_EQ(got[k].first, expected[k].first);
            EXPECT_EQ(got[k].second, expected[k].second);
            EXPECT_EQ(got[k].unrated, expected[k].unrated);
        }
    }
}

TEST_F(ScopeFoodsFixture, AFoodFileShorterThanTheIndexIsReportedByName) {
    std::filesystem::resize_file(data.path() / "demovals", 3 * diet::kRecordSize + 10);
    try {
        read(ValueSlots().set(diet::kSlotProtein));
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "demovals: record 4 expected, the file holds 3 records of 160 bytes");
    }
    FoodReader reader(data.path(), index, diet, kPortions);
    bool movesCursor = false;
    EXPECT_TRUE(reader.lists(foods[2], movesCursor));
    EXPECT_THROW(reader.lists(foods[3], movesCursor), DataFileError);
    SortChoice protein;
    protein.slot = diet::kSlotProtein;
    std::vector<ScopeFood> listed;
    EXPECT_THROW(readSortTable(reader, foods, protein, 0.5, listed), DataFileError);
}

}  // namespace
}  // namespace dietrix::sort::testing
