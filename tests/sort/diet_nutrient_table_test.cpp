// The diet nutrient table: the meal choice, the foods grouped by meal and the page of nutrients.
#include "sort/diet_nutrient_table.h"

#include <gtest/gtest.h>

#include "launcher/config_files.h"
#include "sort/listing_format.h"
#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

using test::cells;
using test::rowText;

diet::Diet dietWithMeals(const std::string& letters) {
    diet::Diet d;
    for (char c : letters) {
        ++d.count;
        d.foods[d.count].itemNumber = d.count;
        d.foods[d.count].mealCode = c;
    }
    return d;
}

TEST(MealOrder, BreakfastToEveningThenFoodsWithoutAMeal) {
    EXPECT_EQ(mealOrder(dietWithMeals("L B")), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(mealOrder(dietWithMeals("EDALMB")), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    // The long first gap carries the fifth food past the second.
    EXPECT_EQ(mealOrder(dietWithMeals("LB LB")), (std::vector<int>{5, 2, 1, 4, 3}));
    EXPECT_EQ(mealOrder(dietWithMeals("")), (std::vector<int>{}));
}

TEST(MealOrder, KeysByMealLetter) {
    EXPECT_EQ(mealOrderKey('B'), 1);
    EXPECT_EQ(mealOrderKey('E'), 6);
    EXPECT_EQ(mealOrderKey(' '), 7);
    EXPECT_EQ(mealOrderKey(0), 0);
    EXPECT_EQ(mealOrderKey('X'), 0);
}

TEST(SubjectLine, NamesTheDietTheMealAndTheCount) {
    EXPECT_EQ(subjectLine("Untitled", 0, 3), "Untitled: 3 Foods");
    EXPECT_EQ(subjectLine("Monday", 3, 1), "Monday: Lunch: 1 Food ");
    EXPECT_EQ(subjectLine("Monday", 1, 0), "Monday: Breakfast: 0 Food ");
}

class NutrientRows : public ::testing::Test {
  protected:
    void SetUp() override {
        launcher::loadConfiguration(area, test::demoDir(), false);
        allowances.values.fill(-1);
    }
    CommonArea area;
    diet::AllowanceSet allowances;
};

TEST_F(NutrientRows, TwentyFiveEntriesGiveThirteenRows) {
    std::vector<int> slots;
    for (int n = 1; n <= 25; ++n) slots.push_back(n + 2);
    TableSubject empty;
    std::vector<std::string> rows = nutrientRows(slots, empty, allowances, area.tier1);
    ASSERT_EQ(rows.size(), 13u);
    const std::string energy = " Energy          No Data  No Data  ";
    const std::string magnesium = " Magnesium       No Data  No Data  ";
    EXPECT_EQ(rows[0], "    " + energy + "  " + magnesium);
    EXPECT_EQ(rows[12], "    " + std::string(" Phosphorus      No Data  No Data  ") + "  ");
}

TEST_F(NutrientRows, ValuesWithUnitsAndPerCentOfAllowance) {
    TableSubject s;
    s.foodCount = 2;
    s.values[3] = 480;
    s.values[4] = 8;
    s.values[6] = 4;
    s.values[12] = 1000000;
    allowances.values[3] = 2000;
    allowances.values[4] = 50;
    allowances.values[6] = 0;
    std::vector<std::string> rows = nutrientRows({3, 4, 6, 12}, s, allowances, area.tier1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "     Energy           480 kc     24 %    " +
                           std::string(" Fat           ") + " 4.000 g   No RDA  ");
    EXPECT_EQ(rows[1], "     Protein        8.000 g     16 %    " + std::string(" Sodium        ") +
                           "1000000mg   No RDA  ");
}

class DietNutrientTable : public ::testing::Test {
  protected:
    FixtureData data{fiveFoods(), {{3, 2000}, {4, 50}, {6, 0}}};

    void prepare(SortRun& run) {
        prepareSession(run.session(), 18, 'M');
        addDietFood(run.session(), 11, 2, 'L');
        addDietFood(run.session(), 14, 1, 'B');
        addDietFood(run.session(), 15, 1);
        std::vector<int>& list = run.session().area.tier2.displayList;
        list.assign(65, 0);
        list[0] = 25;
        for (int n = 1; n <= 25; ++n) list[n] = n;
    }
};

TEST_F(DietNutrientTable, MealChoice) {
    SortRun run(data.path(), "X");
    prepare(run);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 2, 30, 19), "Diet Nutrient Table");
    EXPECT_EQ(cells(s, 6, 33, 14), "\x11\xC4\xC4\xD9 All Foods");
    EXPECT_EQ(cells(s, 8, 36, 10), "B)reakfast");
    EXPECT_EQ(cells(s, 18, 36, 8), "E)vening");
    EXPECT_EQ(trimRight(rowText(s, 23)), std::string(33, ' ') + "Select one:");
    EXPECT_EQ(run.beeps(), 1);

    SortRun back(data.path(), "<Esc>");
    prepare(back);
    EXPECT_TRUE(back.run());
}

TEST_F(DietNutrientTable, FoodsGroupedByMealWithEmptyLinesBetween) {
    SortRun run(data.path(), "<Enter>");
    prepare(run);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(trimRight(rowText(s, 1)), "");  // no heading text was set in this run
    EXPECT_EQ(cells(s, 2, 1, 74), std::string(5, ' ') + std::string(69, '-'));
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Untitled: 3 Foods"), 80));
    EXPECT_EQ(trimRight(rowText(s, 6)),
              "      Item            Food Name          Serving  Portion         Amount");
    EXPECT_EQ(trimRight(rowText(s, 8)),
              "        14 B  FOOD D                       1.000  SERVING          100 GMS");
    EXPECT_EQ(trimRight(rowText(s, 9)), "");
    EXPECT_EQ(trimRight(rowText(s, 10)),
              "        11 L  FOOD A                       2.000  SERVINGS         200 GMS");
    EXPECT_EQ(trimRight(rowText(s, 11)), "");
    EXPECT_EQ(cells(s, 12, 7, 8), "  15    ");
    EXPECT_EQ(trimRight(rowText(s, 13)), "");
    EXPECT_EQ(s.cursorRow, 14);
    EXPECT_FALSE(s.cursorVisible);
    // The diet itself keeps its order.
    EXPECT_EQ(run.state().diet.foods[1].itemNumber, 11);
}

TEST_F(DietNutrientTable, OneMeal) {
    SortRun run(data.path(), "l");
    prepare(run);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Untitled: Lunch: 1 Food "), 80));
    EXPECT_EQ(cells(s, 8, 7, 4), "  11");
    EXPECT_EQ(trimRight(rowText(s, 9)), "");
    EXPECT_EQ(s.cursorRow, 10);
}

TEST_F(DietNutrientTable, SecondPageOfNutrientsSharesAndExchanges) {
    SortRun run(data.path(), "<Enter> ");
    prepare(run);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 1), padRight(centredIn("Nutrient Values"), 80));
    EXPECT_EQ(cells(s, 3, 1, 41), "     Energy           480 kc     24 %    ");
    EXPECT_EQ(cells(s, 3, 42, 35), " Magnesium      0.000 mg   No RDA  ");
    // A unit of one letter puts the right entry one column further left.
    EXPECT_EQ(cells(s, 4, 1, 45), "     Protein        8.000 g     16 %     Iron");
    // An allowance of 0 gives no percentage: the same text as a negative allowance.
    EXPECT_EQ(cells(s, 6, 1, 40), "     Fat            4.000 g   No RDA    ");
    EXPECT_EQ(trimRight(rowText(s, 15)), "     Phosphorus     0.000 mg   No RDA");
    EXPECT_EQ(trimRight(rowText(s, 16)), "");
    // 8 g protein x 4 and 4 g fat x 9: 32 and 36 of 68 kcal.
    EXPECT_EQ(trimRight(rowText(s, 17)),
              "     Percent of KcalS from:  Prot: 47%   Carb: 0%   Fat: 53%");
    EXPECT_EQ(trimRight(rowText(s, 19)),
              "     Milk: 0.3  Veg: 5.0  Fruit: 0.0  Bread: 0.0  Meat: 0.0  Fat: 0.0");
    EXPECT_EQ(s.cursorRow, 21);
}

// The demo display list has 58 nutrients (29 rows) and a diet holds up to 20 foods in seven
// groups: neither page fits on one screen, so a full screen waits for a key instead of scrolling
// its first lines away.
TEST_F(DietNutrientTable, PagesTooLongForTheScreenWaitForAKey) {
    auto fullList = [](SortRun& run) {
        std::vector<int>& list = run.session().area.tier2.displayList;
        list.assign(65, 0);
        list[0] = 58;
        for (int n = 1; n <= 58; ++n) list[n] = n;
    };
    auto manyFoods = [](SortRun& run) {
        const std::string meals = "BMLADE ";
        for (int i = 0; i < 20; ++i) addDietFood(run.session(), 11 + i % 5, 1, meals[i % 7]);
    };

    auto foodLines = [](const Screen& s) {
        int n = 0;
        for (int r = 1; r <= 25; ++r) n += rowText(s, r).find("  FOOD ") != std::string::npos;
        return n;
    };
    SortRun first(data.path(), "<Enter>");
    prepareSession(first.session(), 18, 'M');
    manyFoods(first);
    first.run();
    EXPECT_EQ(cells(first.screen(), 6, 7, 10), "Item      ");
    EXPECT_LT(first.screen().cursorRow, 24);

    SortRun rest(data.path(), "<Enter> ");
    prepareSession(rest.session(), 18, 'M');
    manyFoods(rest);
    rest.run();
    EXPECT_EQ(foodLines(first.screen()) + foodLines(rest.screen()), 20);

    SortRun second(data.path(), "<Enter>  ");
    prepareSession(second.session(), 18, 'M');
    manyFoods(second);
    fullList(second);
    second.run();
    const Screen& s = second.screen();
    EXPECT_EQ(rowText(s, 1), padRight(centredIn("Nutrient Values"), 80));
    EXPECT_EQ(cells(s, 3, 1, 12), "     Energy ");
    EXPECT_LT(s.cursorRow, 24);

    SortRun end(data.path(), "<Enter>   ");
    prepareSession(end.session(), 18, 'M');
    manyFoods(end);
    fullList(end);
    end.run();
    EXPECT_NE(trimRight(rowText(end.screen(), 1)), "");
    EXPECT_NE(rowText(end.screen(), 1), padRight(centredIn("Nutrient Values"), 80));
    bool shares = false;
    for (int r = 1; r <= 25; ++r) {
        shares = shares || rowText(end.screen(), r).find("Percent of") != std::string::npos;
    }
    EXPECT_TRUE(shares);

    SortRun back(data.path(), "<Enter>    ");
    prepareSession(back.session(), 18, 'M');
    manyFoods(back);
    fullList(back);
    EXPECT_TRUE(back.run());
}

TEST_F(DietNutrientTable, MealWithoutFoodsShowsNoDataThroughout) {
    SortRun run(data.path(), "E ");
    prepare(run);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 3, 1, 40), "     Energy          No Data  No Data   ");
    EXPECT_EQ(trimRight(rowText(s, 17)),
              "     Percent of KcalS from:  Prot: 0%   Carb: 0%   Fat: 0%");

    SortRun back(data.path(), "E  ");
    prepare(back);
    EXPECT_TRUE(back.run());
    EXPECT_EQ(back.state().diet.count, 3);
}

}  // namespace
}  // namespace dietrix::sort::testing
