// The current diet: adding foods with their scale factor, totals, missing counts, exchange
// totals, removing and changing foods, multiplying, clearing and the diet list line.
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "diet/data/diet_model.h"
#include "diet/data/units.h"

namespace dietrix::diet {
namespace {

using testing::makeDecoded;

// An amount of the food's own portion (a count portion, list position 6): the scale factor is
// the amount itself.
PortionChoice servings(float amount) {
    PortionChoice p;
    p.amount = amount;
    p.gramsPerUnit = 1;
    p.portionText = paddedPortionText(amount > 1 ? "SLICES" : "SLICE");
    p.scaleFactor = amount;
    return p;
}

// 100 g portion: energy 200 kcal, protein 10 g, fat 5 g, no carbohydrate (0), cholesterol 20 mg,
// saturated fat 2 g, and no data for water.
DecodedFood foodA() {
    return makeDecoded(101, "BREAD,WHITE",
                       {{0, 100}, {1, -1}, {3, 200}, {4, 10}, {6, 5}, {8, 20}, {9, 2}, {61, 2}},
                       {64, 0, 0, 0, 0, 8});
}

// 50 g portion with no data for saturated fat.
DecodedFood foodB() {
    return makeDecoded(202, "CHEESE,SWISS",
                       {{0, 50}, {1, 20}, {3, 190}, {4, 14}, {6, 14}, {8, 46}, {9, -1}, {61, 0}},
                       {0, 44, 0, 0, 0, 0});
}

void expectSameTotals(const Diet& a, const Diet& b) {
    for (int s = 0; s <= 61; ++s) {
        EXPECT_DOUBLE_EQ(a.totals[s], b.totals[s]) << "slot " << s;
        EXPECT_EQ(a.missing[s], b.missing[s]) << "slot " << s;
    }
    for (int k = 0; k < kExchangeGroups; ++k) {
        EXPECT_FLOAT_EQ(a.exchangeTotals[k], b.exchangeTotals[k]) << "group " << k + 1;
    }
}

TEST(DietModel, TwoServingsDoubleEveryPositiveValue) {
    Diet diet;
    ASSERT_EQ(addFood(diet, foodA(), servings(2), kNoMealCode), DietError::None);
    ASSERT_EQ(diet.count, 1);
    const DietFood& f = diet.foods[1];
    EXPECT_EQ(f.itemNumber, 101);
    EXPECT_EQ(f.name, "BREAD,WHITE" + std::string(15, ' '));
    EXPECT_FLOAT_EQ(f.serving, 2);
    EXPECT_FLOAT_EQ(f.scaleFactor, 2);
    EXPECT_FLOAT_EQ(f.gramWeight, 200);
    EXPECT_EQ(f.portionText, "SLICES        ");
    EXPECT_DOUBLE_EQ(diet.totals[0], 200);
    EXPECT_DOUBLE_EQ(diet.totals[3], 400);
    EXPECT_DOUBLE_EQ(diet.totals[4], 20);
    // A missing value counts, a zero neither counts nor adds.
    EXPECT_DOUBLE_EQ(diet.totals[1], 0);
    EXPECT_EQ(diet.missing[1], 1);
    EXPECT_DOUBLE_EQ(diet.totals[5], 0);
    EXPECT_EQ(diet.missing[5], 0);
    // The food's CSI from its scaled values, the diet's from the totals.
    EXPECT_FLOAT_EQ(f.values[61], 1.01f * 4 + 0.05f * 40);
    EXPECT_NEAR(diet.totals[61], 1.01 * 4 + 0.05 * 40, 1e-5);
    EXPECT_FLOAT_EQ(diet.exchangeTotals[0], 2 * 0.25f);
    EXPECT_FLOAT_EQ(diet.exchangeTotals[5], 2 * 2.0f / 64);
}

TEST(DietModel, DietCsiIsMissingWhenEveryFoodLacksSaturatedFat) {
    Diet diet;
    addFood(diet, foodB(), servings(1), kNoMealCode);
    EXPECT_EQ(diet.missing[9], 1);
    EXPECT_DOUBLE_EQ(diet.totals[61], -1);  // cholesterol is known, but no food has saturated fat
    addFood(diet, foodA(), servings(1), kNoMealCode);
    EXPECT_NEAR(diet.totals[61], 1.01 * 2 + 0.05 * 66, 1e-5);
    EXPECT_FLOAT_EQ(diet.foods[1].values[61], -1);
}

TEST(DietModel, MealCodeComesFromTheLastCharacterOfTheEntry) {
    struct Case {
        const char* entry;
        int code;
    };
    const Case cases[] = {{"123L", 'L'}, {"123l", 'L'}, {"123", 32}, {"", 32},
                          {"E", 'E'},    {"12 ", 32},   {"12X", 32}, {"\r", 32}};
    for (const Case& c : cases) EXPECT_EQ(mealCodeFromEntry(c.entry), c.code) << c.entry;
}

TEST(DietModel, ATwentyFirstFoodIsRefused) {
    Diet diet;
    for (int k = 0; k < kDietCapacity; ++k) {
        ASSERT_EQ(addFood(diet, foodA(), servings(1), kNoMealCode), DietError::None);
    }
    Diet before = diet;
    EXPECT_EQ(addFood(diet, foodB(), servings(1), kNoMealCode), DietError::DietFull);
    EXPECT_EQ(diet.count, 20);
    expectSameTotals(diet, before);
}

TEST(DietModel, AFoodWithoutPortionWeightIsRefused) {
    for (double weight : {0.0, -1.0}) {
        Diet diet;
        DecodedFood f = makeDecoded(5, "WATER", {{0, weight}, {1, 100}});
        EXPECT_EQ(addFood(diet, f, servings(1), kNoMealCode), DietError::NoPortionWeight);
        EXPECT_EQ(diet.count, 0);
        EXPECT_DOUBLE_EQ(diet.totals[1], 0);
        EXPECT_EQ(viewFood(diet, f, servings(1)), DietError::NoPortionWeight);
    }
}

TEST(DietModel, DeletingAFoodLeavesTheTotalsOfTheOthers) {
    Diet ab;
    addFood(ab, foodA(), servings(1.5f), 'B');
    addFood(ab, foodB(), servings(3), 'L');
    ab.name = "MY DAY";
    ASSERT_EQ(removeFood(ab, 1), DietError::None);

    Diet b;
    addFood(b, foodB(), servings(3), 'L');
    ASSERT_EQ(ab.count, 1);
    EXPECT_EQ(ab.foods[1].itemNumber, 202);
    EXPECT_EQ(ab.foods[1].mealCode, 'L');
    EXPECT_EQ(ab.foods[2].itemNumber, 0);
    EXPECT_EQ(ab.name, "MY DAY");
    expectSameTotals(ab, b);

    ASSERT_EQ(removeFood(ab, 1), DietError::None);
    Diet empty;
    recomputeTotals(empty);
    expectSameTotals(ab, empty);
    EXPECT_DOUBLE_EQ(ab.totals[61], -1);  // an empty diet has no CSI
    EXPECT_EQ(removeFood(ab, 1), DietError::NoSuchPosition);
}

TEST(DietModel, ChangingAServingEqualsDeletingAndAddingAgain) {
    Diet changed;
    addFood(changed, foodA(), servings(1), 'B');
    addFood(changed, foodB(), servings(2), kNoMealCode);
    ASSERT_EQ(changeServing(changed, 1, servings(4)), DietError::None);
    EXPECT_EQ(changed.foods[1].itemNumber, 101);  // keeps its place and meal
    EXPECT_EQ(changed.foods[1].mealCode, 'B');
    EXPECT_FLOAT_EQ(changed.foods[1].serving, 4);
    EXPECT_FLOAT_EQ(changed.foods[1].gramWeight, 400);

    Diet again;
    addFood(again, foodA(), servings(1), 'B');
    addFood(again, foodB(), servings(2), kNoMealCode);
    removeFood(again, 1);
    addFood(again, foodA(), servings(4), 'B');
    expectSameTotals(changed, again);
    EXPECT_EQ(changeServing(changed, 3, servings(1)), DietError::NoSuchPosition);
}

TEST(DietModel, MultiplyingScalesTotalsAmountsAndExchanges) {
    Diet diet;
    addFood(diet, foodA(), servings(2), kNoMealCode);
    addFood(diet, foodB(), servings(1), kNoMealCode);
    Diet before = diet;
    multiplyDiet(diet, 0.5f);
    for (int s = 0; s <= 61; ++s) {
        EXPECT_DOUBLE_EQ(diet.totals[s], before.totals[s] * 0.5) << s;
        EXPECT_EQ(diet.missing[s], before.missing[s]) << s;
    }
    EXPECT_FLOAT_EQ(diet.foods[1].serving, 1);
    EXPECT_FLOAT_EQ(diet.foods[1].gramWeight, 100);
    EXPECT_FLOAT_EQ(diet.foods[1].scaleFactor, 1);
    EXPECT_FLOAT_EQ(diet.exchangeTotals[0], before.exchangeTotals[0] * 0.5f);

    // A missing CSI stays negative.
    Diet lacking;
    addFood(lacking, foodB(), servings(1), kNoMealCode);
    multiplyDiet(lacking, 3);
    EXPECT_DOUBLE_EQ(lacking.totals[61], -3);

    // A later deletion takes out the food as it now stands.
    removeFood(diet, 2);
    EXPECT_DOUBLE_EQ(diet.totals[3], 200);
}

// A serving passes 999900 in its own unit, or a total 9999000: the food, the change or the
// multiplication is refused and the diet stays as it was; nothing ever reaches infinity.
TEST(DietModel, ServingsAndTotalsStayWithinTheirLimits) {
    const DecodedFood oneGram = makeDecoded(1, "ONE GRAM", {{0, 1}, {3, 1}}, {0, 0, 0, 0, 0, 0});
    const DecodedFood tenGrams = makeDecoded(2, "TEN GRAMS", {{0, 10}, {3, 1}}, {0, 0, 0, 0, 0, 0});
    struct Case {
        const char* what;
        const DecodedFood* first;
        float firstAmount;
        const DecodedFood* second;  // added after the first; nullptr: none
        float secondAmount;
        DietError expected;  // of the last addition
    };
    const Case cases[] = {
        {"the largest serving", &oneGram, 999900, nullptr, 0, DietError::None},
        {"one more", &oneGram, 999901, nullptr, 0, DietError::ServingTooLarge},
        {"a weight of exactly 9999000", &tenGrams, 999900, nullptr, 0, DietError::None},
        {"a second food passes the total", &tenGrams, 999900, &oneGram, 10,
         DietError::TotalTooLarge},
        {"the same food alone fits", &oneGram, 10, nullptr, 0, DietError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Diet diet;
        DietError e = addFood(diet, *c.first, servings(c.firstAmount), kNoMealCode);
        int expectedCount = e == DietError::None ? 1 : 0;
        if (c.second) {
            ASSERT_EQ(e, DietError::None);
            e = addFood(diet, *c.second, servings(c.secondAmount), kNoMealCode);
        }
        EXPECT_EQ(e, c.expected);
        EXPECT_EQ(diet.count, expectedCount + (c.second && e == DietError::None ? 1 : 0));
        EXPECT_LE(diet.totals[0], kLargestTotal);
    }

    // A changed serving and a looked-at food are held to the same limits.
    Diet diet;
    ASSERT_EQ(addFood(diet, tenGrams, servings(2), kNoMealCode), DietError::None);
    EXPECT_EQ(changeServing(diet, 1, servings(999901)), DietError::ServingTooLarge);
    EXPECT_EQ(changeServing(diet, 1, servings(999900)), DietError::None);  // replaces, not adds
    EXPECT_DOUBLE_EQ(diet.totals[0], 9999000);
    EXPECT_EQ(viewFood(diet, oneGram, servings(999901)), DietError::ServingTooLarge);
    EXPECT_EQ(viewFood(diet, oneGram, servings(999900)), DietError::None);  // not added

    // Multiplying: by 9999 once, then every further time refused; the diet keeps its values.
    Diet grown;
    ASSERT_EQ(addFood(grown, oneGram, servings(100), kNoMealCode), DietError::None);
    ASSERT_EQ(multiplyDiet(grown, 9999), DietError::None);
    EXPECT_FLOAT_EQ(grown.foods[1].serving, 999900);
    const Diet before = grown;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(multiplyDiet(grown, 9999), DietError::ServingTooLarge);
    expectSameTotals(grown, before);
    EXPECT_FLOAT_EQ(grown.foods[1].serving, 999900);
    // A total passes first: 1000 servings of 100 grams times 100.
    Diet heavy;
    ASSERT_EQ(addFood(heavy, foodA(), servings(1000), kNoMealCode), DietError::None);
    EXPECT_EQ(multiplyDiet(heavy, 100), DietError::TotalTooLarge);
    EXPECT_DOUBLE_EQ(heavy.totals[0], 100000);
    // A missing CSI grows in size with every multiplication and is held to the limit too.
    Diet lacking;
    ASSERT_EQ(addFood(lacking, foodB(), servings(0.0001f), kNoMealCode), DietError::None);
    EXPECT_EQ(multiplyDiet(lacking, 9999), DietError::None);
    EXPECT_EQ(multiplyDiet(lacking, 9999), DietError::TotalTooLarge);
    EXPECT_DOUBLE_EQ(lacking.totals[61], -9999);
}

TEST(DietModel, AveragedNamesKeep19Characters) {
    EXPECT_EQ(averagedDietName("Untitled", '/', "2"), "Untitled/2");
    EXPECT_EQ(averagedDietName("Untitled", 'x', "3"), "Untitledx3");
    EXPECT_EQ(averagedDietName("ABCDEFGHIJKLMNOPQ", '/', "12"), "ABCDEFGHIJKLMNOPQ/12");
    EXPECT_EQ(averagedDietName("ABCDEFGHIJKLMNOPQRSTU", 'x', "4"), "ABCDEFGHIJKLMNOPQRSx4");
}

// A name too long for another factor loses whole factors from the front of its history, never a
// part of one: what is shown was applied.
TEST(DietModel, LongNamesLoseWholeFactors) {
    struct Case {
        const char* name;
        char sign;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"Untitledx99x99x99x99", 'x', "99", "Untitledx99x99x99x99"},
        {"Untitledx9999x9999x9999", 'x', "9999", "Untitledx9999x9999x9999"},
        {"ABCDEFGHIJKLMNOPQ/12", '/', "3", "ABCDEFGHIJKLMNOPQ/3"},
        {"Untitled/2.5x12x3x4x5", '/', "7", "Untitledx12x3x4x5/7"},
        {"ABCDEFGHIJKLMNOPQRSx4", 'x', "5", "ABCDEFGHIJKLMNOPQRSx5"},
        {"ABCDEFGHIJKLMNOPQRSTUx4", 'x', "5", "ABCDEFGHIJKLMNOPQRSx5"},
        {"relaxed diet planx12", 'x', "2", "relaxed diet planx2"},
        // Only the number the typed text begins with was applied.
        {"Untitled", 'x', "1e3", "Untitledx1"},
        {"Untitled", '/', " 2", "Untitled/2"},
    };
    for (const Case& c : cases) {
        const std::string got = averagedDietName(c.name, c.sign, c.typed);
        EXPECT_EQ(got, c.expected) << c.name << " " << c.sign << c.typed;
    }
    // Twelve times 99: every shown factor is a whole "x99".
    std::string name = kUntitledDiet;
    for (int i = 0; i < 12; ++i) name = averagedDietName(name, 'x', "99");
    EXPECT_EQ(name, "Untitledx99x99x99x99");
}

TEST(DietModel, NormalisingTheDietStopsAtASlash) {
    Diet diet;
    for (const char* text : {"GRAMS", "1/2 CUP", "GRAMS"}) {
        PortionChoice p = servings(1);
        p.portionText = paddedPortionText(text);
        addFood(diet, makeDecoded(1, "X", {{0, 100}}), p, kNoMealCode);
    }
    multiplyDiet(diet, 20);  // 2000 grams each
    normaliseDietPortions(diet);
    EXPECT_EQ(diet.foods[1].portionText, paddedPortionText("KILOS"));
    EXPECT_FLOAT_EQ(diet.foods[1].serving, 2);
    EXPECT_EQ(diet.foods[2].portionText, paddedPortionText("1/2 CUP"));
    EXPECT_EQ(diet.foods[3].portionText, paddedPortionText("GRAMS"));
    EXPECT_FLOAT_EQ(diet.foods[3].serving, 20);
}

TEST(DietModel, ClearingEmptiesAndRenames) {
    Diet diet;
    addFood(diet, foodA(), servings(1), 'B');
    diet.name = "MINE";
    diet.savedMark = 1;
    clearDiet(diet);
    EXPECT_EQ(diet.count, 0);
    EXPECT_EQ(diet.name, "Untitled");
    EXPECT_EQ(diet.savedMark, 0);
    EXPECT_EQ(diet.foods[1].itemNumber, 0);
    EXPECT_EQ(diet.foods[1].mealCode, 0);
    EXPECT_FLOAT_EQ(diet.foods[1].serving, 0);
    expectSameTotals(diet, Diet{});
}

TEST(DietModel, DietLineText) {
    Diet diet;
    PortionChoice p = servings(2);
    p.portionText = paddedPortionText("TABLESPOONS");
    addFood(diet, makeDecoded(7, "A NAME OF TWENTY-SIX CHARS", {{0, 10}}), p, 'L');
    PortionChoice big = servings(1500);
    big.portionText = paddedPortionText("GRAMS");
    addFood(diet, makeDecoded(1234, "BIG", {{0, 1}}), big, kNoMealCode);

    struct Case {
        float serving;
        const char* text;
    };
    // Columns 29-65 hold the position, item, meal code and name; the serving starts at 66.
    const std::string left = "   1    7L A NAME OF TWENTY-SIX CHAR ";
    const Case cases[] = {{2, " 2.000"}, {-1, "   -  "}, {1500, "  1500"}, {1234567, "1234567"}};
    for (const Case& c : cases) {
        diet.foods[1].serving = c.serving;
        std::string line = dietLineText(diet, 1);
        ASSERT_EQ(line.size(), 51u) << c.serving;
        std::string expected = (c.serving >= 999900 ? left.substr(0, 36) : left) + c.text;
        expected.resize(44, ' ');
        EXPECT_EQ(line, expected + "TABLESP") << c.serving;
    }
    EXPECT_EQ(dietLineText(diet, 2), "   2 1234  BIG" + std::string(23, ' ') + "  1500 GRAMS  ");
}

}  // namespace
}  // namespace dietrix::diet
