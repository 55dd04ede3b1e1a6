// The nutrient sort as a counsellor drives it: the choice screens, the scope menu, the category
// screen, the direction question and the listing, on small fixture data.
#include <gtest/gtest.h>

#include "sort/listing_format.h"
#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

using test::cells;
using test::rowText;

std::string items(const Screen& s, int firstRow, int count) {
    std::string out;
    for (int r = firstRow; r < firstRow + count; ++r) out += cells(s, r, 7, 4) + "|";
    return out;
}

class NutrientSort : public ::testing::Test {
  protected:
    FixtureData data{fiveFoods()};
};

TEST_F(NutrientSort, DataBaseByProteinInBothDirections) {
    struct Case {
        const char* direction;
        const char* order;
    } cases[] = {
        {"Y", "  11|  13|  14|  12|  15|"},
        {"N", "  15|  12|  14|  13|  11|"},
    };
    for (const Case& c : cases) {
        SortRun run(data.path(), std::string("5<Enter>1") + c.direction);
        prepareSession(run.session(), 19, 'J');
        EXPECT_FALSE(run.run());
        const Screen& s = run.screen();
        EXPECT_EQ(items(s, 8, 5), c.order) << c.direction;
        EXPECT_EQ(rowText(s, 1), padRight(centredIn("Nutrient Sort"), 80));
        EXPECT_EQ(rowText(s, 2), padRight(std::string(5, ' ') + std::string(69, '-'), 80));
        EXPECT_EQ(rowText(s, 4), padRight(centredIn("Data Base Sorted on Protein"), 80));
        EXPECT_EQ(
            rowText(s, 6),
            padRight("      Item            Food Name          Serving  Portion        Protein",
                     80));
        EXPECT_EQ(trimRight(rowText(s, 13)), "");
        EXPECT_FALSE(s.cursorVisible);
    }
}

// B on the scope menu takes the values per 100 g, then per 100 kcal, then per portion again; the
// listing says the basis in its title and its Serving and Portion columns. A food with no energy,
// or 0 kcal, has no value per 100 kcal and is listed last in either direction.
TEST_F(NutrientSort, ValuesPer100GramsOrPer100Kcal) {
    struct Case {
        const char* keys;
        const char* basisRow;
        const char* title;
        const char* order;
    } cases[] = {
        {"5<Enter>1Y", "B)  Values per portion", "Data Base Sorted on Protein",
         "  11|  13|  14|  12|  15|"},
        {"5<Enter>B1Y", "B)  Values per 100 g", "Data Base Sorted on Protein per 100 g",
         "  11|  13|  12|  14|  15|"},
        {"5<Enter>BB1Y", "B)  Values per 100 kcal", "Data Base Sorted on Protein per 100 kcal",
         "  13|  14|  11|  12|  15|"},
        {"5<Enter>BB1N", "B)  Values per 100 kcal", "Data Base Sorted on Protein per 100 kcal",
         "  11|  14|  13|  15|  12|"},
        {"5<Enter>BBB1Y", "B)  Values per portion", "Data Base Sorted on Protein",
         "  11|  13|  14|  12|  15|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string keys = c.keys;
        SortRun menu(data.path(), keys.substr(0, keys.size() - 2));
        prepareSession(menu.session(), 19, 'J');
        menu.run();
        EXPECT_EQ(trimRight(rowText(menu.screen(), 17)), std::string(29, ' ') + c.basisRow);
        EXPECT_EQ(menu.beeps(), 0);
        SortRun run(data.path(), keys);
        prepareSession(run.session(), 19, 'J');
        run.run();
        const Screen& s = run.screen();
        EXPECT_EQ(rowText(s, 4), padRight(centredIn(c.title), 80));
        EXPECT_EQ(items(s, 8, 5), c.order);
    }
    SortRun dense(data.path(), "5<Enter>BB1Y");
    prepareSession(dense.session(), 19, 'J');
    dense.run();
    // FOOD C: 100 kcal in 100 g, 3 g protein; FOOD A: 200 kcal in 100 g, so 50 g give 100 kcal.
    EXPECT_EQ(trimRight(rowText(dense.screen(), 8)),
              "        13    FOOD C                         100  GRAMS          3.000 g");
    EXPECT_EQ(trimRight(rowText(dense.screen(), 10)),
              "        11    FOOD A                      50.000  GRAMS          1.500 g");
    EXPECT_EQ(trimRight(rowText(dense.screen(), 11)),
              "        12    FOOD B                         -    GRAMS            -   g");
    SortRun grams(data.path(), "5<Enter>B1Y");
    prepareSession(grams.session(), 19, 'J');
    grams.run();
    EXPECT_EQ(trimRight(rowText(grams.screen(), 10)),
              "        12    FOOD B                         100  GRAMS          2.000 g");
}

// Ratios stay per portion: their scope menu has no basis row and B beeps.
TEST_F(NutrientSort, RatiosHaveNoBasis) {
    SortRun run(data.path(), "1B");
    prepareSession(run.session(), 19, 'L');
    run.run();
    EXPECT_EQ(trimRight(rowText(run.screen(), 17)), "");
    EXPECT_EQ(run.beeps(), 1);
}

TEST_F(NutrientSort, ListingLineOfADataBaseFood) {
    SortRun run(data.path(), "5<Enter>1Y");
    prepareSession(run.session(), 19, 'J');
    run.run();
    EXPECT_EQ(trimRight(rowText(run.screen(), 8)),
              "        11    FOOD A                       1.000  SERVING        3.000 g");
    EXPECT_EQ(trimRight(rowText(run.screen(), 11)),
              "        12    FOOD B                       1.000  ITEM           1.000 g");
    EXPECT_EQ(trimRight(rowText(run.screen(), 12)),
              "        15    FOOD E                       1.000  SERVING          -   g");
}

TEST_F(NutrientSort, NutrientChoiceScreenListsTheSlotsAndTakesUpTo62) {
    SortRun run(data.path(), "63<Enter>0<Enter><Dump>");
    prepareSession(run.session(), 19, 'J');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 2, 32, 16), "Sort by Nutrient");
    EXPECT_EQ(cells(s, 5, 1, 11), "[ 1] Weight");
    EXPECT_EQ(cells(s, 9, 1, 12), "[ 5] Protein");
    EXPECT_EQ(cells(s, 5, 21, 20), "[17] Magnesium      ");
    EXPECT_EQ(cells(s, 18, 61, 8), "[62] CSI");
    EXPECT_EQ(cells(s, 23, 22, 32), "Please enter desired selection: ");
    EXPECT_EQ(cells(s, 25, 29, 22), "Press <Esc> to Back Up");
    // 63 is above the limit (the field starts afresh), then an empty entry and 0 are no selection.
    EXPECT_EQ(run.beeps(), 3);
}

TEST_F(NutrientSort, ExchangeGroupChoice) {
    SortRun run(data.path(), "7");
    prepareSession(run.session(), 19, 'K');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 7, 35, 9), "<1>  Milk");
    EXPECT_EQ(cells(s, 17, 35, 8), "<6>  Fat");
    EXPECT_EQ(trimRight(cells(s, 21, 1, 80)), std::string(33, ' ') + "Select one:");
    EXPECT_EQ(run.beeps(), 1);
}

TEST_F(NutrientSort, ExchangeSortListsTenthsAndBlanks) {
    SortRun run(data.path(), "21Y");
    prepareSession(run.session(), 19, 'K');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Data Base Sorted on Veg"), 80));
    EXPECT_EQ(cells(s, 6, 63, 8), "     Veg");
    EXPECT_EQ(cells(s, 8, 7, 4), "  11");
    EXPECT_EQ(cells(s, 8, 65, 7), "   2.5 ");
    EXPECT_EQ(cells(s, 9, 65, 7), "       ");
}

TEST_F(NutrientSort, RatioSortShowsNotMeaningfulAndMissing) {
    SortRun run(data.path(), "811Y");
    prepareSession(run.session(), 19, 'L');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(run.beeps(), 1);  // only options 1 to 7 exist
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Data Base Sorted on Protein (Kcal):Energy"), 80));
    EXPECT_EQ(items(s, 8, 5), "  13|  14|  11|  12|  15|");
    EXPECT_EQ(cells(s, 6, 42, 34), "Prot-kc   Kcal-kc       Prot:Kcal ");
    EXPECT_EQ(cells(s, 8, 43, 32), "12.000       100         0.120:1");
    EXPECT_EQ(cells(s, 11, 43, 30),
              std::string(" 4.000") + "    " + " 0.000" + "       " + " " + "   N/M");
    EXPECT_EQ(cells(s, 12, 43, 30),
              std::string("   -  ") + "    " + "   -  " + "       " + " " + "   -  ");
}

TEST_F(NutrientSort, RatioChoiceListsSharesAndConfiguredRatios) {
    SortRun run(data.path(), "");
    prepareSession(run.session(), 19, 'L');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 7, 27, 26), "<1>  Protein (Kcal):Energy");
    EXPECT_EQ(cells(s, 13, 27, 26), "<4>  Alcohol (Kcal):Energy");
    EXPECT_EQ(cells(s, 15, 27, 23), "<5>  Calcium:Phosphorus");
    EXPECT_EQ(cells(s, 17, 27, 22), "<6>  Sodium:Potassium ");
}

TEST_F(NutrientSort, CategoryScreenShowsCountsAndRefusesAnEmptyCategory) {
    SortRun run(data.path(), "5<Enter>2<Dump>5<Enter>2<Enter>Y");
    prepareSession(run.session(), 19, 'J');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(run.beeps(), 1);
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Dairy and Egg Sorted on Protein"), 80));
    EXPECT_EQ(items(s, 8, 4), "  11|  14|  12|    |");
}

TEST_F(NutrientSort, CategoryScreenLayout) {
    SortRun run(data.path(), "5<Enter>2");
    prepareSession(run.session(), 19, 'J');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 2, 32, 15), "Food Categories");
    EXPECT_EQ(cells(s, 5, 15, 21), "[ 1] Other Foods ( 0)");
    EXPECT_EQ(cells(s, 6, 15, 23), "[ 2] Dairy and Egg ( 3)");
    EXPECT_EQ(cells(s, 5, 45, 24), "[17] Legumes ( 0)       ");
    EXPECT_EQ(cells(s, 20, 45, 23), "[32] Miscellaneous ( 0)");
    EXPECT_EQ(cells(s, 23, 22, 32), "Please enter desired selection: ");
}

TEST_F(NutrientSort, EscapeBacksUpOneScreen) {
    struct Case {
        const char* keys;
        int row;
        int col;
        const char* text;
    } cases[] = {
        {"5<Enter><Esc>", 9, 1, "[ 5] Protein"},               // scope menu -> first choice screen
        {"5<Enter>1<Esc>", 9, 1, "[ 5] Protein"},              // direction -> first choice screen
        {"5<Enter>2<Esc>", 10, 30, "1)  Complete Data Base"},  // category -> scope menu
    };
    for (const Case& c : cases) {
        SortRun run(data.path(), c.keys);
        prepareSession(run.session(), 19, 'J');
        EXPECT_FALSE(run.run()) << c.keys;
        EXPECT_EQ(cells(run.screen(), c.row, c.col, static_cast<int>(std::string(c.text).size())),
                  c.text)
            << c.keys;
    }
}

TEST_F(NutrientSort, DirectionQuestion) {
    SortRun run(data.path(), "5<Enter>1X");
    prepareSession(run.session(), 19, 'J');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 2, 33, 13), "Nutrient Sort");
    EXPECT_EQ(trimRight(rowText(s, 12)), std::string(23, ' ') + "Sort from most to least (y/n) ?");
    EXPECT_EQ(s.cursorCol, 55);
    EXPECT_EQ(run.beeps(), 1);
}

TEST_F(NutrientSort, CurrentDietShowsMealLettersAndShares) {
    struct Case {
        const char* slot;
        const char* shares[3];
    } cases[] = {
        {"5", {"  6.000 g (75%)", "  2.000 g (25%)", "    -   g (-%)"}},
        {"8", {"  0.000 g (0%)", "  0.000 g (0%)", "  0.000 g (0%)"}},
    };
    for (const Case& c : cases) {
        SortRun run(data.path(), std::string(c.slot) + "<Enter>3Y");
        prepareSession(run.session(), 19, 'J');
        addDietFood(run.session(), 11, 2, 'L');
        addDietFood(run.session(), 14, 1, 'B');
        addDietFood(run.session(), 15, 1);
        run.run();
        const Screen& s = run.screen();
        EXPECT_EQ(cells(s, 8, 1, 15), "        11 L  F");
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(trimRight(cells(s, 8 + k, 64, 17)), c.shares[k]) << c.slot;
        EXPECT_EQ(cells(s, 8, 43, 22), " 2.000  SERVINGS      ");
    }
}

TEST_F(NutrientSort, CsiOfADietFoodFromItsScaledValues) {
    SortRun run(data.path(), "62<Enter>3Y");
    prepareSession(run.session(), 19, 'J');
    addDietFood(run.session(), 11, 2, 'L');
    addDietFood(run.session(), 15, 1);
    run.run();
    // 1.01 x 2 g + 0.05 x 100 mg; the food without the values has no CSI.
    EXPECT_EQ(cells(run.screen(), 8, 65, 6), " 7.020");
    EXPECT_EQ(cells(run.screen(), 9, 65, 6), "   -  ");
}

}  // namespace
}  // namespace dietrix::sort::testing
