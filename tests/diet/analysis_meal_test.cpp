// Meal analysis: the meal menu shown while Ctrl is held, and the graphic analysis of one meal.
#include <gtest/gtest.h>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kReverse = 0x70;
const std::string kMealMenu = "B>reakfast  M>orning  L>unch  A>fternoon  D>inner  E>vening";

std::string barAt(const Screen& s, int row) {
    std::string text = cells(s, row, 19, 48);
    return text.substr(0, text.find(' '));
}

// Two breakfast foods (the second lacks fat), a lunch food and a food of no meal. Rows: 4
// energy, 5 fat, 6 saturated fat, 7 cholesterol.
struct MealData {
    MealData()
        : data({{101, fixtureFood("EGG", {{3, 30}, {6, 10}, {9, 4}, {8, 200}})},
                {102, fixtureFood("SOUP", {{3, 50}, {6, 20}, {9, 1}, {8, 10}})},
                {103, fixtureFood("APPLE", {{3, 40}, {6, 1}, {9, 1}, {8, 1}})},
                {104, fixtureFood("TOAST", {{3, 20}, {6, -1}, {9, 2}, {8, 100}})}},
               fixtureAllowances("MEAL SET", {{3, 100}, {6, 100}, {9, 100}, {8, 1000}})) {
        data.displayList({1, 4, 7, 6});
    }
    HeadlessResult run(const std::string& keys) {
        return runKeys(enterFoods({"101B", "102L", "103", "104B"}) + "4" + keys, data.setup());
    }
    FixtureData data;
};

TEST(MealAnalysis, HoldingCtrlShowsTheMealMenu) {
    MealData d;
    const Screen s = d.run("<CtrlDown>").screen;
    EXPECT_EQ(cells(s, 22, 10, static_cast<int>(kMealMenu.size())), kMealMenu);
    EXPECT_EQ(cells(s, 22, 2, 8), std::string(8, ' '));
    // Released, the hint line comes back.
    const Screen released = d.run("<CtrlDown>Z<CtrlUp>").screen;
    EXPECT_EQ(cells(released, 22, 9, 26), "<Ctrl>=Meal Analysis Menu ");
}

TEST(MealAnalysis, CtrlWithAMealLetterAnalysesThatMeal) {
    MealData d;
    // The key script gives Ctrl both ways: as a held key around the letter, and as the chord.
    for (std::string keys : {"<CtrlDown><Ctrl+B><CtrlUp>", "<Ctrl+B>", "<CtrlDown>B<CtrlUp>"}) {
        SCOPED_TRACE("keys " + keys);
        HeadlessResult r = d.run(keys);
        const Screen& s = r.screen;
        EXPECT_EQ(r.beeps, 0);
        EXPECT_EQ(cells(s, 20, 3, 30), "Breakfast: 2 Foods" + std::string(12, ' '));
        EXPECT_EQ(cells(s, 4, 49, 9), "50.000 kc");
        // One breakfast food lacks fat: the other's fat is shown, not "No Data".
        EXPECT_EQ(cells(s, 5, 49, 8), "10.000 g");
        EXPECT_EQ(cells(s, 5, 71, 8), "    10 %");
        EXPECT_EQ(s.attrAt(5, 76), kNormal);          // not highlighted in a meal
        EXPECT_EQ(barAt(s, 4), std::string(7, '='));  // 50 % of 26 = 6.5
        // CSI of the meal: 1.01 x 6 g + 0.05 x 300 mg.
        EXPECT_EQ(cells(s, 20, 46, 10), "CSI:21.060");
        EXPECT_EQ(cells(s, 22, 9, 26), "<Ctrl>=Meal Analysis Menu ");
    }
    // The whole diet's 31 g of fat, 31 %, is below 50 % and shown in reverse.
    const Screen diet = d.run("").screen;
    EXPECT_EQ(diet.attrAt(5, 76), kReverse);
}

TEST(MealAnalysis, MissingCountsAndFoodCountOfTheMeal) {
    MealData d;
    const Screen breakfast = d.run("<Ctrl+B>U").screen;
    EXPECT_EQ(cells(breakfast, 5, 71, 8), "   1 Unk");
    EXPECT_EQ(cells(breakfast, 4, 71, 8), std::string(8, ' '));
    const Screen lunch = d.run("<Ctrl+L>").screen;
    EXPECT_EQ(cells(lunch, 20, 3, 15), "Lunch: 1 Food  ");
    EXPECT_EQ(cells(lunch, 4, 49, 9), "50.000 kc");
}

TEST(MealAnalysis, AMealWithoutFoodsHasNoData) {
    MealData d;
    const Screen s = d.run("<Ctrl+D>").screen;
    EXPECT_EQ(cells(s, 20, 3, 15), "Dinner: 0 Foods");
    for (int row = 4; row <= 7; ++row) {
        EXPECT_EQ(cells(s, row, 49, 9), "  No Data") << row;
        EXPECT_EQ(cells(s, row, 71, 8), " No Data") << row;
        EXPECT_EQ(barAt(s, row), "") << row;
    }
    EXPECT_EQ(cells(s, 20, 46, 10), "CSI:   -  ");
}

TEST(MealAnalysis, WithAMealShownTheMenuOffersAllFoods) {
    MealData d;
    const Screen s = d.run("<Ctrl+B><CtrlDown>").screen;
    EXPECT_EQ(cells(s, 22, 3, 17 + static_cast<int>(kMealMenu.size())),
              "<Esc>=All Foods  " + kMealMenu);
    // Ctrl+Esc: the whole diet again.
    const Screen all = d.run("<Ctrl+B><CtrlDown><Esc><CtrlUp>").screen;
    EXPECT_EQ(cells(all, 20, 3, 17), "Untitled: 4 Foods");
    EXPECT_EQ(cells(all, 4, 49, 9), "   140 kc");
    // Another meal straight from the first.
    const Screen lunch = d.run("<CtrlDown><Ctrl+B><Ctrl+L><CtrlUp>").screen;
    EXPECT_EQ(cells(lunch, 20, 3, 13), "Lunch: 1 Food");
}

TEST(MealAnalysis, AKeyThatNamesNoMealKeepsTheSelection) {
    MealData d;
    HeadlessResult r = d.run("<Ctrl+B><CtrlDown>Z<CtrlUp>G");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(cells(r.screen, 20, 3, 18), "Breakfast: 2 Foods");
    EXPECT_EQ(cells(r.screen, 4, 49, 9), "50.000 kc");
    // Ctrl released before a letter: the letter is an ordinary key (L lists the diet).
    HeadlessResult listed = d.run("<Ctrl+B><CtrlDown><CtrlUp>L<Enter>");
    EXPECT_EQ(cells(listed.screen, 20, 3, 17), "Untitled: 4 Foods");
}

TEST(MealAnalysis, CtrlEscOnTheWholeDietDrawsItAfresh) {
    MealData d;
    const std::string add = "A103<Enter><Enter>";
    std::string added = std::string(18, '=') + "-----";
    added[12] = '*';
    EXPECT_EQ(barAt(d.run(add).screen, 4), added);
    std::string fresh(23, '=');  // 180 % of 26
    fresh[12] = '*';
    EXPECT_EQ(barAt(d.run(add + "<CtrlDown><Esc><CtrlUp>").screen, 4), fresh);
}

TEST(MealAnalysis, FoodsAddedOrListedFromAMealGoBackToTheWholeDiet) {
    MealData d;
    // The bars of the breakfast are no base: the diet before the food is, then the food.
    std::string added = std::string(18, '=') + "-----";  // 140 % and 40 %
    added[12] = '*';
    const Screen s = d.run("<Ctrl+B>A103<Enter><Enter>").screen;
    EXPECT_EQ(barAt(s, 4), added);
    EXPECT_EQ(cells(s, 20, 3, 17), "Untitled: 5 Foods");
    EXPECT_EQ(cells(s, 4, 49, 9), "   180 kc");
    std::string diet(18, '=');
    diet[12] = '*';
    const Screen listed = d.run("<Ctrl+B>L<Enter>").screen;
    EXPECT_EQ(barAt(listed, 4), diet);
    EXPECT_EQ(cells(listed, 20, 3, 17), "Untitled: 4 Foods");
}

}  // namespace
}  // namespace dietrix::test
