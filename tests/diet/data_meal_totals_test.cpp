// The totals of one meal of the diet.
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "diet/data/meal_totals.h"

namespace dietrix::diet {
namespace {

using testing::makeDecoded;

PortionChoice times(float factor) {
    PortionChoice p;
    p.amount = factor;
    p.gramsPerUnit = 1;
    p.portionText = paddedPortionText("SERVING");
    p.scaleFactor = factor;
    return p;
}

TEST(MealCodes, FollowTheMealNumbers) {
    const char* letters = "BMLADE";
    for (int meal = 1; meal <= 6; ++meal) EXPECT_EQ(mealCode(meal), letters[meal - 1]) << meal;
    EXPECT_EQ(mealCode(0), 0);
    EXPECT_EQ(mealCode(7), 0);
    EXPECT_STREQ(mealName(1), "Breakfast");
    EXPECT_STREQ(mealName(6), "Evening");
}

TEST(MealTotals, SumOnlyTheFoodsOfTheMeal) {
    Diet diet;
    DecodedFood egg =
        makeDecoded(1, "EGG", {{0, 50}, {3, 75}, {6, 5}, {8, 210}, {9, 1.5}}, {0, 0, 0, 0, 64, 0});
    DecodedFood toast = makeDecoded(2, "TOAST", {{0, 30}, {3, 80}, {6, -1}, {8, 0}, {9, 0.2}});
    DecodedFood apple = makeDecoded(3, "APPLE", {{0, 140}, {3, 72}, {6, 0.2}, {8, 0}, {9, 0}});
    addFood(diet, egg, times(2), 'B');
    addFood(diet, toast, times(1), 'B');
    addFood(diet, apple, times(1), kNoMealCode);  // belongs to no meal
    addFood(diet, apple, times(0.5f), 'L');

    MealTotals b = computeMealTotals(diet, 1);
    EXPECT_EQ(b.foodCount, 2);
    EXPECT_DOUBLE_EQ(b.totals[0], 130);
    EXPECT_DOUBLE_EQ(b.totals[3], 230);
    // The toast lacks fat: the meal's fat is the egg's alone and counts one missing food.
    EXPECT_DOUBLE_EQ(b.totals[6], 10);
    EXPECT_EQ(b.missing[6], 1);
    EXPECT_NEAR(b.totals[61], 1.01 * 3.2 + 0.05 * 420, 1e-5);
    EXPECT_FLOAT_EQ(b.exchangeTotals[4], 0.5f);
    EXPECT_FALSE(isNoData(currentValuesFromTotals(b.totals), 6, mealCountBasis(b)));
    EXPECT_FALSE(isNoData(currentValuesFromTotals(diet.totals), 6, dietCountBasis(diet)));

    MealTotals l = computeMealTotals(diet, 3);
    EXPECT_EQ(l.foodCount, 1);
    EXPECT_DOUBLE_EQ(l.totals[0], 70);

    // The meals together never hold the food without a meal code.
    double meals = 0;
    for (int m = 1; m <= 6; ++m) meals += computeMealTotals(diet, m).totals[0];
    EXPECT_DOUBLE_EQ(meals, diet.totals[0] - 140);
}

TEST(MealTotals, AMealWithoutFoodsLacksEverything) {
    Diet diet;
    addFood(diet, makeDecoded(1, "EGG", {{0, 50}, {8, 210}, {9, 1.5}}), times(1), 'B');
    MealTotals dinner = computeMealTotals(diet, 5);
    EXPECT_EQ(dinner.foodCount, 0);
    EXPECT_DOUBLE_EQ(dinner.totals[61], -1);
    EXPECT_TRUE(isNoData(currentValuesFromTotals(dinner.totals), 3, mealCountBasis(dinner)));
    for (int s = 0; s <= 60; ++s) {
        EXPECT_EQ(dinner.missing[s], dinner.foodCount);  // "No Data" for every slot
        EXPECT_DOUBLE_EQ(dinner.totals[s], 0);
    }
}

TEST(MealTotals, CurrentValuesAreTheTotalsInSinglePrecision) {
    SlotTotals t{};
    t[0] = 1.0 / 3;
    t[61] = -1;
    SlotValues v = currentValuesFromTotals(t);
    EXPECT_FLOAT_EQ(v[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(v[61], -1);
    EXPECT_FLOAT_EQ(v[62], 0);
}

}  // namespace
}  // namespace dietrix::diet
