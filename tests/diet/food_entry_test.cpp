// The food entry screen: its regions, the entry rules, the diet list window, the result list,
// the food panel, the unit chooser and amount prompt, and the refusals.
#include <gtest/gtest.h>

#include "diet/data/diet_model.h"
#include "tests/diet/diet_screen_fixture.h"

namespace dietrix::diet::testing {
namespace {

using test::cells;

constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;
const std::string kEnter = "\x11\xC4\xC4\xD9";

// From the launcher's first key on: [2] and diet analysis open the food entry.
const std::string kOpen = "22";

std::string shading(int n) {
    return std::string(n, '\xB0');
}

TEST(FoodEntry, ScreenOfAnEmptyDiet) {
    FixtureData data;
    DietRun run = runDiet(kOpen, data.path());
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 1, 1, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(cells(s, 1, 80, 1), "\xBB");
    EXPECT_EQ(cells(s, 3, 1, 1), "\xC8");
    const std::string title = "Enter Foods and Servings - Diet Analysis";
    EXPECT_EQ(cells(s, 2, 20, 40), title);  // 40 - 20
    EXPECT_EQ(s.attrAt(2, 20), kBright);
    // Help text with its bright words.
    EXPECT_EQ(cells(s, 4, 1, 9), "Enter by:");
    EXPECT_EQ(cells(s, 5, 1, 15), "FULL FOOD NAME,");
    EXPECT_EQ(s.attrAt(5, 1), kBright);
    EXPECT_EQ(s.attrAt(5, 15), kNormal);
    EXPECT_EQ(cells(s, 6, 1, 23), "First THREE letters, or");
    EXPECT_EQ(s.attrAt(6, 7), kBright);
    EXPECT_EQ(s.attrAt(6, 12), kNormal);
    EXPECT_EQ(cells(s, 7, 1, 24), "Item NUMBER of the food,");
    EXPECT_EQ(s.attrAt(7, 6), kBright);
    EXPECT_EQ(cells(s, 8, 1, 26), "along w/optional MEAL CODE");
    EXPECT_EQ(s.attrAt(8, 18), kBright);
    EXPECT_EQ(cells(s, 10, 1, 22), "Enter C for Categories");
    // The window explains itself while the diet is empty; it has no column heads.
    EXPECT_EQ(cells(s, 4, 28, 3), "\xDA\xC4\xC4");
    EXPECT_EQ(cells(s, 22, 80, 1), "\xD9");
    EXPECT_EQ(cells(s, 6, 29, 45), "Foods added to the diet appear in this space.");
    EXPECT_EQ(cells(s, 8, 29, 49), "You may use the Up and Down arrows [\x18\x19] to scroll");
    EXPECT_EQ(cells(s, 13, 29, 49), "you want to modify, then press " + kEnter + " to select the");
    EXPECT_EQ(cells(s, 19, 29, 41), "resulting from a search of the data base.");
    // The entry field and the meal codes with their initials bright.
    EXPECT_EQ(cells(s, 12, 1, 27), shading(26) + " ");
    EXPECT_EQ(s.cursorRow, 12);
    EXPECT_EQ(s.cursorCol, 1);
    EXPECT_EQ(cells(s, 23, 1, 1), "\xC9");
    EXPECT_EQ(cells(s, 24, 3, 20), "Optional Meal Codes:");
    for (int col : {25, 36, 45, 52, 63, 71}) EXPECT_EQ(s.attrAt(24, col), kBright) << col;
    EXPECT_EQ(cells(s, 24, 25, 1) + cells(s, 24, 52, 1) + cells(s, 24, 71, 1), "BAE");
    EXPECT_EQ(s.attrAt(24, 26), kNormal);
    EXPECT_EQ(s.attrAt(24, 3), kNormal);
}

TEST(FoodEntry, ItemNumberWithAndWithoutMealCode) {
    FixtureData data;
    DietRun run = runDiet(kOpen + "123L<Enter><Enter>101<Enter><Enter>", data.path());
    const Diet& diet = stateOf(run).diet;
    ASSERT_EQ(diet.count, 2);
    EXPECT_EQ(diet.foods[1].itemNumber, kMilk);
    EXPECT_EQ(diet.foods[1].mealCode, 'L');
    EXPECT_EQ(diet.foods[2].itemNumber, kApple);
    EXPECT_EQ(diet.foods[2].mealCode, ' ');
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 4, 28, 53),
              "\xDA\xC4No.\xC4Item#\xC4\xC4\xC4\xC4\xC4\xC4"
              "Food Name\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4Serving\xC4Portion\xBF");
    EXPECT_EQ(s.attrAt(4, 30), kReverse);
    EXPECT_EQ(s.attrAt(4, 29), kNormal);
    EXPECT_EQ(cells(s, 5, 29, 51), "   1  123L MILK,WHOLE,3.25% FAT       1.000 CUP    ");
    EXPECT_EQ(cells(s, 6, 29, 51), "   2  101  APPLE,RAW,WITH SKIN        1.000 ITEM   ");
    EXPECT_EQ(cells(s, 22, 38, 10), "Modify [*]");
    EXPECT_EQ(s.attrAt(22, 38), kReverse);
    EXPECT_EQ(cells(s, 22, 60, 11), "Scroll [\x18\x19]");
    EXPECT_EQ(run.beeps, 0);
}

// A refused entry beeps and leaves the screen as it was: no panel, no food.
TEST(FoodEntry, RefusedEntries) {
    FixtureData data;
    for (const char* entry : {"2026", "-1", "12.5", "AB", "9999"}) {
        SCOPED_TRACE(entry);
        DietRun run = runDiet(kOpen + entry + "<Enter>", data.path());
        EXPECT_EQ(run.beeps, 1);
        EXPECT_EQ(cells(run.screen, 4, 1, 9), "Enter by:");
        EXPECT_EQ(cells(run.screen, 12, 1, 26), shading(26));
        EXPECT_EQ(stateOf(run).diet.count, 0);
    }
}

TEST(FoodEntry, TheLargestItemNumberIsAccepted) {
    FixtureData data;
    DietRun run = runDiet(kOpen + "2025<Enter>", data.path());
    EXPECT_EQ(cells(run.screen, 2, 2, 29), "#2025   LAST ITEM OF THE BASE");
    EXPECT_EQ(run.beeps, 0);
    DietRun added = runDiet(kOpen + "2025<Enter><Enter>", data.path());
    EXPECT_EQ(stateOf(added).diet.foods[1].itemNumber, kLastItem);
}

// Entries that name no food the program can use give a message and a fresh entry.
TEST(FoodEntry, MessagesForFoodsThatCannotBeUsed) {
    FixtureData data;
    struct Case {
        const char* entry;
        std::string message;
    };
    const Case cases[] = {
        {"1999", "Item 1999 is not in the food data base."},
        {"X", "Item 0 is not in the food data base."},  // one letter reads as item 0
        {"123456", "No food in the data base matches 123456."},
        {"KIWI FRUIT", "No food in the data base matches KIWI FRUIT."},
        {"555", dietErrorMessage(DietError::NoPortionWeight)},
        {"556", dietErrorMessage(DietError::NoPortionWeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        DietRun shown = runDiet(kOpen + c.entry + "<Enter>", data.path());
        EXPECT_EQ(shown.beeps, 1);
        EXPECT_EQ(test::rowText(shown.screen, 12).find(c.message),
                  size_t(40 - (c.message.size() + 1) / 2 - 1));
        EXPECT_EQ(cells(shown.screen, 14, 25, 13), "please press ");
        DietRun after = runDiet(kOpen + c.entry + "<Enter><Enter>", data.path());
        EXPECT_EQ(cells(after.screen, 4, 1, 9), "Enter by:");
        EXPECT_EQ(cells(after.screen, 12, 1, 26), shading(26));
        EXPECT_EQ(stateOf(after).diet.count, 0);
        EXPECT_EQ(stateOf(after).searchResults.count(), 0);
    }
}

TEST(FoodEntry, SixDigitsAreReadAsAName) {
    FixtureData data;
    // A food named by digits is found by the name search, not as an item number.
    std::vector<std::pair<int, FoodRecord>> foods = {
        {7, makeFood("123456 DIGIT FOOD", {{0, 10}, {3, 5}})},
    };
    data.write("demovals", serialiseFoodRecord(foods[0].second));
    data.write("fd", "7\r\n");
    DietRun run = runDiet(kOpen + "123456<Enter>", data.path());
    EXPECT_EQ(cells(run.screen, 5, 29, 30), "   1    7  123456 DIGIT FOOD  ");
    EXPECT_EQ(cells(run.screen, 22, 29, 11), "123456 ( 1)");
}

TEST(FoodEntry, ThreeLettersAndFullNamesSearch) {
    FixtureData data;
    DietRun three = runDiet(kOpen + "hon<Enter>", data.path());
    const SearchResults& r = stateOf(three).searchResults;
    EXPECT_EQ(r.items, (std::vector<int>{kHoney, kHoneydew}));
    const Screen& s = three.screen;
    EXPECT_EQ(cells(s, 5, 29, 48), "   1  272  HONEY,STRAINED                 1 TBSP");
    EXPECT_EQ(s.attrAt(5, 29), kReverse);
    EXPECT_EQ(cells(s, 6, 29, 30), "   2  273  HONEYDEW MELON     ");
    EXPECT_EQ(s.attrAt(6, 29), kNormal);
    EXPECT_EQ(cells(s, 22, 29, 8), "HON ( 2)");
    EXPECT_EQ(s.attrAt(22, 29), kReverse);
    EXPECT_EQ(cells(s, 22, 69, 11), "Scroll [\x18\x19]");
    EXPECT_EQ(cells(s, 10, 1, 22), "Use arrow keys [\x18\x19] to");
    EXPECT_EQ(cells(s, 13, 1, 22), "Press " + kEnter + " or optional");
    EXPECT_EQ(cells(s, 15, 1, 17), "highlighted food.");
    EXPECT_EQ(cells(s, 24, 3, 20), "Optional Meal Codes:");

    DietRun full = runDiet(kOpen + "HONEYDEW<Enter>", data.path());
    EXPECT_EQ(stateOf(full).searchResults.items, (std::vector<int>{kHoneydew}));
    EXPECT_EQ(cells(full.screen, 22, 29, 13), "HONEYDEW ( 1)");
}

TEST(FoodEntry, ResultListKeys) {
    FixtureData data;
    // Down moves the highlight; a meal letter picks the food and gives its meal code.
    DietRun down = runDiet(kOpen + "HON<Enter><Down>", data.path());
    EXPECT_EQ(down.screen.attrAt(5, 29), kNormal);
    EXPECT_EQ(down.screen.attrAt(6, 29), kReverse);
    DietRun picked = runDiet(kOpen + "HON<Enter><Down>d<Enter>", data.path());
    const Diet& diet = stateOf(picked).diet;
    ASSERT_EQ(diet.count, 1);
    EXPECT_EQ(diet.foods[1].itemNumber, kHoneydew);
    EXPECT_EQ(diet.foods[1].mealCode, 'D');
    // Enter picks without a meal code.
    DietRun enter = runDiet(kOpen + "HON<Enter><Enter><Enter>", data.path());
    EXPECT_EQ(stateOf(enter).diet.foods[1].mealCode, ' ');
    // A blank, other letters and F keys beep; Up at the top changes nothing.
    DietRun refused = runDiet(kOpen + "HON<Enter><Space>X<F2><Up>", data.path());
    EXPECT_EQ(refused.beeps, 3);
    EXPECT_EQ(refused.screen.attrAt(5, 29), kReverse);
    // Esc goes back to the entry; the results wait behind the space bar.
    DietRun waiting = runDiet(kOpen + "HON<Enter><Esc>", data.path());
    EXPECT_EQ(cells(waiting.screen, 12, 1, 24), "Press <SPACEBAR> to list");
    EXPECT_EQ(cells(waiting.screen, 13, 1, 24), "foods found from search.");
    EXPECT_EQ(cells(waiting.screen, 15, 1, 26), shading(26));
    EXPECT_EQ(cells(waiting.screen, 6, 29, 12), "Foods added ");
    DietRun again = runDiet(kOpen + "HON<Enter><Esc><Space><Down><Enter><Enter>", data.path());
    EXPECT_EQ(stateOf(again).diet.foods[1].itemNumber, kHoneydew);
    // After a food is added the results still wait.
    EXPECT_EQ(cells(again.screen, 12, 1, 24), "Press <SPACEBAR> to list");
    // Without results a blank beeps.
    EXPECT_EQ(runDiet(kOpen + "<Space>", data.path()).beeps, 1);
}

TEST(FoodEntry, FoodPanel) {
    FixtureData data;
    DietRun run = runDiet(kOpen + "123B<Enter>", data.path());
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 1, 1, 2), "\xDA\xC4");
    EXPECT_EQ(cells(s, 1, 37, 1), "\xBF");
    for (int row : {3, 5, 7, 13, 16})
        EXPECT_EQ(cells(s, row, 1, 1) + cells(s, row, 37, 1), "\xC3\xB4") << row;
    EXPECT_EQ(cells(s, 20, 1, 1), "\xC0");
    EXPECT_EQ(cells(s, 2, 2, 34), "# 123 B MILK,WHOLE,3.25% FAT      ");
    EXPECT_EQ(s.attrAt(2, 2), kBright);
    EXPECT_EQ(cells(s, 4, 2, 33), "1 CUP =    244 Gm  /     149 kc  ");
    // 7.7 g protein, 11.7 g carbohydrate, 7.9 g fat: 30.8 + 46.8 + 71.1 = 148.7 kcal.
    EXPECT_EQ(cells(s, 6, 2, 34), "PRO: 21% CHO: 31% FAT: 48% ALC: 0%");
    EXPECT_EQ(cells(s, 8, 2, 34), "PRO =  7.700 Gm    CHO = 11.700 Gm");
    EXPECT_EQ(cells(s, 9, 2, 34), "FAT =  7.900 Gm    ALC =  0.000 Gm");
    EXPECT_EQ(cells(s, 10, 2, 34), "SOD =    105 Mg   CHOL = 24.000 Mg");
    EXPECT_EQ(cells(s, 11, 2, 34), "SAT =  4.600 Gm   POLY =  0.500 Gm");
    // CSI 1.01 x 4.6 + 0.05 x 24 = 5.846; P:S 0.5 / 4.6.
    EXPECT_EQ(cells(s, 12, 2, 31), "P:S =  0.109       CSI =  5.846");
    EXPECT_EQ(cells(s, 14, 2, 35), "Source of Data: USDA SR24, exch est");
    EXPECT_EQ(cells(s, 15, 2, 23), "Category: Dairy and Egg");
    EXPECT_EQ(cells(s, 17, 9, 20), "Food Exchange Values");
    EXPECT_EQ(s.attrAt(17, 9), kBright);
    // Exchange byte 4 of group 1 is 1 x 1 / 64.
    EXPECT_EQ(cells(s, 18, 2, 33), "Milk: 0.0  Veg: 0.0  Fruit: 0.0  ");
    EXPECT_EQ(cells(s, 19, 2, 32), "Bread: 0.0  Meat: 0.0  Fat: 0.0 ");
    // A missing value shows a dash.
    DietRun noFat = runDiet(kOpen + "301<Enter>", data.path());
    EXPECT_EQ(cells(noFat.screen, 9, 2, 15), "FAT =    -   Gm");
    // The apple's exchange bytes 36 and 65: 0.140625 and 2.5.
    DietRun apple = runDiet(kOpen + "101<Enter>", data.path());
    EXPECT_EQ(cells(apple.screen, 18, 2, 31), "Milk: 0.1  Veg: 2.5  Fruit: 0.0");
}

TEST(FoodEntry, AmountPromptAndShortUnitChooser) {
    FixtureData data;
    DietRun run = runDiet(kOpen + "101<Enter>", data.path());
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 21, 1, 27), "Please enter number of     ");
    EXPECT_EQ(s.attrAt(21, 1), kBright);
    EXPECT_EQ(cells(s, 22, 1, 14), "ITEMS: 1" + shading(5) + " ");
    EXPECT_EQ(s.attrAt(22, 1), kBright);
    EXPECT_EQ(s.cursorRow, 22);
    EXPECT_EQ(s.cursorCol, 8);
    EXPECT_EQ(cells(s, 24, 2, 40), " [\x1B\x1A] GRAM OUNCE 100GRAM POUND KILO ITEM");
    EXPECT_EQ(s.attrAt(24, 39), kReverse);  // ITEM, the food's own portion
    EXPECT_EQ(s.attrAt(24, 8), kNormal);

    // Typing replaces the "1"; Right wraps to GRAM.
    DietRun three = runDiet(kOpen + "101<Enter>3<Enter>", data.path());
    const DietFood& f = stateOf(three).diet.foods[1];
    EXPECT_FLOAT_EQ(f.serving, 3);
    EXPECT_EQ(f.portionText, "ITEMS         ");
    EXPECT_FLOAT_EQ(f.gramWeight, 414);
    DietRun grams = runDiet(kOpen + "101<Enter><Right>", data.path());
    EXPECT_EQ(grams.screen.attrAt(24, 8), kReverse);
    EXPECT_EQ(grams.screen.attrAt(24, 39), kNormal);
    EXPECT_EQ(cells(grams.screen, 22, 1, 8), "GRAMS: 1");
    DietRun inGrams = runDiet(kOpen + "101<Enter><Right>69<Enter>", data.path());
    EXPECT_FLOAT_EQ(stateOf(inGrams).diet.foods[1].scaleFactor, 0.5f);

    // Esc and 0 beep and ask again.
    DietRun refused = runDiet(kOpen + "101<Enter><Esc>0<Enter>", data.path());
    EXPECT_EQ(refused.beeps, 2);
    EXPECT_EQ(stateOf(refused).diet.count, 0);
    EXPECT_EQ(cells(refused.screen, 22, 1, 8), "ITEMS: 1");
}

TEST(FoodEntry, VolumeUnitChooser) {
    FixtureData data;
    DietRun run = runDiet(kOpen + "123<Enter>", data.path());
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 23, 1, 20), std::string(18, '\xCD') + "\xCB\xCD");
    EXPECT_EQ(cells(s, 24, 1, 30), "Use cursor arrows \xBA GRAM    OU");
    EXPECT_EQ(
        cells(s, 25, 1, 80),
        "to select portion \xBA TBSP    FL OZ   100MILL CUP     QUART   LITER      GALLON   ");
    EXPECT_EQ(s.attrAt(25, 45), kReverse);  // CUP
    EXPECT_EQ(cells(s, 22, 1, 7), "CUPS: 1");
    // Up from CUP (position 11) goes to POUND (4) on the upper row; Left to 100MILL.
    DietRun up = runDiet(kOpen + "123<Enter><Up>", data.path());
    EXPECT_EQ(up.screen.attrAt(24, 45), kReverse);
    EXPECT_EQ(cells(up.screen, 24, 45, 5), "POUND");
    EXPECT_EQ(up.screen.attrAt(25, 45), kNormal);
    DietRun left = runDiet(kOpen + "123<Enter><Left>", data.path());
    EXPECT_EQ(left.screen.attrAt(25, 37), kReverse);
    EXPECT_EQ(cells(left.screen, 22, 1, 10), "100MILLS: ");
    // Two units of 100GRAM are kept as 200 GRAMS.
    DietRun hundred = runDiet(kOpen + "123<Enter><Up><Left>2<Enter>", data.path());
    const DietFood& f = stateOf(hundred).diet.foods[1];
    EXPECT_FLOAT_EQ(f.serving, 200);
    EXPECT_EQ(f.portionText, "GRAMS         ");
    EXPECT_FLOAT_EQ(f.gramWeight, 200);
}

// The amount typed before the unit is moved is the amount recorded: the prompt starts again
// with the typed text and the cursor behind it, and only the untouched "1" is replaced.
TEST(FoodEntry, TypedAmountSurvivesAChangeOfTheUnit) {
    FixtureData data;
    struct Case {
        std::string keys;
        float serving;
        std::string portion;
        int beeps;
    };
    const Case cases[] = {
        {"123<Enter>8<Left><Left><Enter>", 8, "FL OZ", 0},
        {"123<Enter><Left><Left>8<Enter>", 8, "FL OZ", 0},
        {"101<Enter>8<Left><Enter>", 8, "KILOS", 0},
        {"101<Enter>8<Left>5<Enter>", 85, "KILOS", 0},
        {"101<Enter>8<Left><Right><Enter>", 8, "ITEMS", 0},
        {"101<Enter><Left>3<Enter>", 3, "KILOS", 0},
        {"101<Enter>12<Bksp><Left><Enter>", 12, "KILOS", 0},
        {"101<Enter>12<Bksp><Left>5<Enter>", 125, "KILOS", 0},
        // A refused amount is not carried on: the prompt starts again from "1".
        {"101<Enter>0<Enter><Left><Enter>", 1, "KILO ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun run = runDiet(kOpen + c.keys, data.path());
        ASSERT_EQ(stateOf(run).diet.count, 1);
        const DietFood& f = stateOf(run).diet.foods[1];
        EXPECT_FLOAT_EQ(f.serving, c.serving);
        EXPECT_EQ(f.portionText.substr(0, c.portion.size()), c.portion);
        EXPECT_EQ(run.beeps, c.beeps);
    }
    // On the screen: the typed text stays in the field, the cursor stands behind it.
    DietRun moved = runDiet(kOpen + "101<Enter>8<Left>", data.path());
    EXPECT_EQ(cells(moved.screen, 22, 1, 14), "KILOS: 8" + shading(5) + " ");
    EXPECT_EQ(moved.screen.cursorRow, 22);
    EXPECT_EQ(moved.screen.cursorCol, 9);
    DietRun untouched = runDiet(kOpen + "101<Enter><Left>", data.path());
    EXPECT_EQ(untouched.screen.cursorCol, 8);
}

// 999900 units of 100 grams are 99990000 grams, past the largest serving; 999900 kilos are past
// the largest total. Each is refused with a message and the prompt asks again.
TEST(FoodEntry, AServingPastTheLimitsIsRefused) {
    FixtureData data;
    struct Case {
        std::string keys;
        DietError error;
    };
    const Case cases[] = {
        {"300<Enter>999900<Enter>", DietError::ServingTooLarge},
        {"101<Enter><Left>999900<Enter>", DietError::TotalTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun shown = runDiet(kOpen + c.keys, data.path());
        EXPECT_EQ(shown.beeps, 1);
        EXPECT_NE(test::rowText(shown.screen, 12).find(dietErrorMessage(c.error)),
                  std::string::npos);
        EXPECT_EQ(stateOf(shown).diet.count, 0);
        // A key: the prompt again, from "1", and a smaller amount is taken.
        DietRun again = runDiet(kOpen + c.keys + "<Enter>", data.path());
        EXPECT_EQ(cells(again.screen, 21, 1, 22), "Please enter number of");
        EXPECT_NE(test::rowText(again.screen, 22).find(": 1"), std::string::npos);
        DietRun smaller = runDiet(kOpen + c.keys + "<Enter>9999<Enter>", data.path());
        ASSERT_EQ(stateOf(smaller).diet.count, 1);
        EXPECT_LE(stateOf(smaller).diet.foods[1].serving, kLargestServing);
    }
}

TEST(FoodEntry, DietListWindowShowsSeventeenLinesAndScrolls) {
    FixtureData data;
    auto twenty = handedBack([](Session& session, DietState& state) {
        for (int k = 0; k < 20; ++k) addFixtureFood(session, state, k % 2 ? kMilk : kApple);
    });
    auto firstColumns = [](const Screen& s, int row) { return cells(s, row, 29, 4); };
    DietRun run = runDiet("2", data.path(), twenty);
    EXPECT_EQ(firstColumns(run.screen, 5), "   4");
    EXPECT_EQ(firstColumns(run.screen, 21), "  20");
    DietRun up = runDiet("2<Up>", data.path(), twenty);
    EXPECT_EQ(firstColumns(up.screen, 5), "   3");
    EXPECT_EQ(firstColumns(up.screen, 21), "  19");
    DietRun top = runDiet("2<Up><Up><Up><Up><Up>", data.path(), twenty);
    EXPECT_EQ(firstColumns(top.screen, 5), "   1");
    EXPECT_EQ(firstColumns(top.screen, 21), "  17");
    EXPECT_EQ(top.beeps, 0);
    DietRun down = runDiet("2<Home><Down>", data.path(), twenty);
    EXPECT_EQ(firstColumns(down.screen, 5), "   2");
    DietRun pages = runDiet("2<PgUp>", data.path(), twenty);
    EXPECT_EQ(firstColumns(pages.screen, 5), "   1");
    DietRun end = runDiet("2<Home><End>", data.path(), twenty);
    EXPECT_EQ(firstColumns(end.screen, 5), "   4");
    // The field keeps its text and cursor while the list scrolls.
    DietRun typing = runDiet("2AP<Up>", data.path(), twenty);
    EXPECT_EQ(cells(typing.screen, 12, 1, 3), "AP" + shading(1));
    EXPECT_EQ(typing.screen.cursorCol, 3);
}

TEST(FoodEntry, ATwentyFirstFoodIsRefused) {
    FixtureData data;
    auto twenty = handedBack([](Session& session, DietState& state) {
        for (int k = 0; k < 20; ++k) addFixtureFood(session, state, kApple);
    });
    DietRun run = runDiet("2123<Enter>", data.path(), twenty);
    EXPECT_EQ(run.beeps, 1);
    EXPECT_NE(test::rowText(run.screen, 12).find(dietErrorMessage(DietError::DietFull)),
              std::string::npos);
    DietRun after = runDiet("2123<Enter><Enter>", data.path(), twenty);
    EXPECT_EQ(stateOf(after).diet.count, 20);
    EXPECT_EQ(cells(after.screen, 12, 1, 26), shading(26));
}

TEST(FoodEntry, CategoriesListTheirFoods) {
    FixtureData data;
    DietRun list = runDiet(kOpen + "c<Enter>", data.path());
    const Screen& s = list.screen;
    EXPECT_EQ(cells(s, 22, 29, 15), "Food Categories");
    EXPECT_EQ(cells(s, 5, 29, 43), "   1  Other Foods                         5");
    EXPECT_EQ(s.attrAt(5, 29), kReverse);
    EXPECT_EQ(cells(s, 6, 29, 43), "   2  Dairy and Egg                       1");
    // A category without foods says so and stays in the list.
    DietRun empty = runDiet(kOpen + "C<Enter><Down><Down><Down><Enter>", data.path());
    EXPECT_EQ(empty.beeps, 1);
    EXPECT_NE(
        test::rowText(empty.screen, 12).find("There are no foods in the category Baby Foods."),
        std::string::npos);
    // Fruits and Juices (code 9, tenth line) lists the apple and the melon.
    std::string tenth =
        "C<Enter>" + std::string() + "<Down><Down><Down><Down><Down><Down><Down><Down><Down>";
    DietRun fruit = runDiet(kOpen + tenth + "<Enter>", data.path());
    EXPECT_EQ(stateOf(fruit).searchResults.items, (std::vector<int>{kApple, kHoneydew}));
    EXPECT_EQ(cells(fruit.screen, 22, 29, 22), "Fruits and Juices ( 2)");
    DietRun chosen = runDiet(kOpen + tenth + "<Enter>A<Enter>", data.path());
    EXPECT_EQ(stateOf(chosen).diet.foods[1].itemNumber, kApple);
    EXPECT_EQ(stateOf(chosen).diet.foods[1].mealCode, 'A');
    // Esc goes back to the entry.
    DietRun back = runDiet(kOpen + "C<Enter><Esc>", data.path());
    EXPECT_EQ(cells(back.screen, 4, 1, 9), "Enter by:");
}

// Modifying a food takes its contribution out exactly: the totals equal those of a diet built
// without it (or with the new serving).
TEST(FoodEntry, ModifyingAFoodOfTheDiet) {
    FixtureData data;
    auto appleAndMilk = handedBack([](Session& session, DietState& state) {
        addFixtureFood(session, state, kApple);
        addFixtureFood(session, state, kMilk);
        addFixtureFood(session, state, kNoFat);
        state.diet.name = "Tuesday";
    });
    auto built = [&](std::initializer_list<std::pair<int, float>> foods) {
        DietRun r = runDiet("", data.path(), handedBack([&](Session& session, DietState& state) {
                                for (auto [item, amount] : foods)
                                    addFixtureFood(session, state, item, amount);
                            }));
        return stateOf(r).diet;
    };
    auto sameTotals = [](const Diet& a, const Diet& b) {
        for (int slot = 0; slot <= 61; ++slot) {
            EXPECT_NEAR(a.totals[slot], b.totals[slot], 1e-4) << slot;
            EXPECT_EQ(a.missing[slot], b.missing[slot]) << slot;
        }
        for (int g = 0; g < 6; ++g) EXPECT_FLOAT_EQ(a.exchangeTotals[g], b.exchangeTotals[g]);
    };

    // "*" highlights the last food; Up moves to the milk.
    DietRun highlighted = runDiet("2*<Up>", data.path(), appleAndMilk);
    EXPECT_EQ(highlighted.screen.attrAt(6, 29), kReverse);
    EXPECT_EQ(highlighted.screen.attrAt(7, 29), kNormal);
    EXPECT_EQ(cells(highlighted.screen, 10, 1, 22), "Use arrow keys [\x18\x19] to");

    DietRun chosen = runDiet("2*<Up><Enter>", data.path(), appleAndMilk);
    EXPECT_EQ(cells(chosen.screen, 2, 2, 26), "# 123   MILK,WHOLE,3.25% F");
    EXPECT_EQ(cells(chosen.screen, 21, 1, 23), "C>hange serving/portion");

    DietRun deleted = runDiet("2*<Up><Enter>D", data.path(), appleAndMilk);
    const Diet& d = stateOf(deleted).diet;
    ASSERT_EQ(d.count, 2);
    EXPECT_EQ(d.foods[1].itemNumber, kApple);
    EXPECT_EQ(d.foods[2].itemNumber, kNoFat);
    EXPECT_EQ(d.name, "Tuesday");
    sameTotals(d, built({{kApple, 1}, {kNoFat, 1}}));
    EXPECT_EQ(cells(deleted.screen, 7, 29, 4), "    ");

    DietRun deleteMissing = runDiet("2*<Enter>D", data.path(), appleAndMilk);
    EXPECT_EQ(stateOf(deleteMissing).diet.missing[6], 0);
    sameTotals(stateOf(deleteMissing).diet, built({{kApple, 1}, {kMilk, 1}}));

    // The amount prompt opens on the food's unit with its serving; 2 cups replace 1.
    DietRun changing = runDiet("2*<Up><Enter>C", data.path(), appleAndMilk);
    EXPECT_EQ(cells(changing.screen, 22, 1, 7), "CUPS: 1");
    EXPECT_EQ(changing.screen.attrAt(25, 45), kReverse);
    DietRun changed = runDiet("2*<Up><Enter>C2<Enter>", data.path(), appleAndMilk);
    const Diet& c = stateOf(changed).diet;
    EXPECT_FLOAT_EQ(c.foods[2].serving, 2);
    EXPECT_EQ(c.foods[2].portionText, "CUPS          ");
    EXPECT_EQ(c.foods[2].mealCode, ' ');
    sameTotals(c, built({{kApple, 1}, {kMilk, 2}, {kNoFat, 1}}));
    EXPECT_EQ(cells(changed.screen, 6, 66, 12), " 2.000 CUPS ");

    // Esc anywhere on the way changes nothing.
    for (const char* keys : {"2*<Esc>", "2*<Enter><Esc>", "2*<Enter>C<Esc>"}) {
        SCOPED_TRACE(keys);
        DietRun r = runDiet(keys, data.path(), appleAndMilk);
        sameTotals(stateOf(r).diet, built({{kApple, 1}, {kMilk, 1}, {kNoFat, 1}}));
        EXPECT_EQ(cells(r.screen, 4, 1, 9), "Enter by:");
    }
    // With an empty diet "*" beeps.
    EXPECT_EQ(runDiet(kOpen + "*", data.path()).beeps, 1);
}

TEST(FoodEntry, LookingAtOneFood) {
    FixtureData data;
    AnalysisSubject seen = AnalysisSubject::None;
    float seenEnergy = 0;
    DietScreens screens = dietProgramScreens();
    screens.graphicAnalysis = [&](Session&, DietState& state, const DietScreens&,
                                  AnalysisSubject subject) {
        seen = subject;
        seenEnergy = state.currentValues[kSlotEnergy];
    };
    auto withMilk = [](Session& session, DietState& state) {
        addFixtureFood(session, state, kMilk);
    };
    EntryRun screen = runEntry("", data.path(), FoodEntryMode::LookAt, 0, withMilk, screens);
    EntryRun run =
        runEntry("101M<Enter>2<Enter>", data.path(), FoodEntryMode::LookAt, 0, withMilk, screens);

    EXPECT_EQ(cells(screen.screen, 2, 21, 37), "Look Up a Single Food - Diet Analysis");
    EXPECT_EQ(cells(screen.screen, 4, 28, 53), std::string(53, ' '));  // no list window
    EXPECT_EQ(cells(screen.screen, 24, 2, 78), std::string(78, ' '));  // no meal codes
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(seen, AnalysisSubject::SingleFood);
    EXPECT_FLOAT_EQ(seenEnergy, 144);
    const Diet& diet = run.state().diet;
    EXPECT_EQ(diet.count, 1);  // the food is not added
    EXPECT_EQ(diet.foods[0].itemNumber, kApple);
    EXPECT_EQ(diet.foods[0].mealCode, 'M');
    EXPECT_FLOAT_EQ(run.state().currentValues[kSlotEnergy], 149);  // the diet's again
}

TEST(FoodEntry, FromTheGraphicAnalysis) {
    FixtureData data;
    auto oneFood = [](Session& session, DietState& state) {
        addFixtureFood(session, state, kMilk);
    };
    // Adding returns at once with the new food's own values for its contribution.
    EntryRun add =
        runEntry("101<Enter><Enter>", data.path(), FoodEntryMode::FromAnalysis, 'A', oneFood);
    EXPECT_TRUE(add.returned);
    EXPECT_EQ(add.state().diet.count, 2);
    EXPECT_FLOAT_EQ(add.state().currentValues[kSlotEnergy], 72);
    EXPECT_DOUBLE_EQ(add.state().diet.totals[kSlotEnergy], 221);
    EntryRun addScreen = runEntry("", data.path(), FoodEntryMode::FromAnalysis, 'A', oneFood);
    EXPECT_EQ(cells(addScreen.screen, 2, 22, 35), "Adding a Food from Graphic Analysis");
    EXPECT_EQ(cells(addScreen.screen, 24, 3, 9), "Optional ");
    // Esc gives back the diet totals.
    EntryRun esc = runEntry("<Esc>", data.path(), FoodEntryMode::FromAnalysis, 'A',
                            [](Session& session, DietState& state) {
                                addFixtureFood(session, state, kMilk);
                                state.currentValues[kSlotEnergy] = 1;
                            });
    EXPECT_TRUE(esc.returned);
    EXPECT_FLOAT_EQ(esc.state().currentValues[kSlotEnergy], 149);

    // Listing: its own help text and prompt row; every entry beeps.
    EntryRun list = runEntry("101<Enter>*", data.path(), FoodEntryMode::FromAnalysis, 'L', oneFood);
    const Screen& s = list.screen;
    EXPECT_EQ(cells(s, 2, 22, 35), "Listing Foods from Graphic Analysis");
    EXPECT_EQ(cells(s, 12, 1, 23), "If necessary, use arrow");
    EXPECT_EQ(cells(s, 13, 1, 25), "keys to scroll the foods.");
    EXPECT_EQ(cells(s, 15, 1, 23), "Press " + kEnter + " to return to");
    EXPECT_EQ(cells(s, 16, 1, 24), "Graphic Analysis screen.");
    EXPECT_EQ(cells(s, 18, 1, 26), shading(26));
    EXPECT_EQ(cells(s, 22, 49, 11), "Scroll [\x18\x19]");
    EXPECT_EQ(cells(s, 22, 38, 10), std::string(10, '\xC4'));
    EXPECT_EQ(cells(s, 24, 2, 78), std::string(78, ' '));
    EXPECT_EQ(list.beeps, 2);
    EXPECT_FALSE(list.returned);
    EXPECT_TRUE(
        runEntry("<Enter>", data.path(), FoodEntryMode::FromAnalysis, 'L', oneFood).returned);

    // Modifying starts with the highlight in the diet list.
    EntryRun modify = runEntry("", data.path(), FoodEntryMode::FromAnalysis, 'M', oneFood);
    EXPECT_EQ(cells(modify.screen, 2, 21, 37), "Modifying Foods from Graphic Analysis");
    EXPECT_EQ(modify.screen.attrAt(5, 29), kReverse);
    EntryRun deleted =
        runEntry("<Enter>D<Enter>", data.path(), FoodEntryMode::FromAnalysis, 'M', oneFood);
    EXPECT_TRUE(deleted.returned);
    EXPECT_EQ(deleted.state().diet.count, 0);
    EntryRun again =
        runEntry("<Esc>X<Enter>", data.path(), FoodEntryMode::FromAnalysis, 'M', oneFood);
    EXPECT_EQ(again.beeps, 1);
    EXPECT_EQ(cells(again.screen, 12, 1, 24), "Press * to choose a food");
}

}  // namespace
}  // namespace dietrix::diet::testing
