// The food value tables: the "Select Nutrients" screen, the nutrient and exchange tables and
// their total lines for the current diet.
#include <gtest/gtest.h>

#include "sort/listing_format.h"
#include "sort/sort_program.h"
#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

using test::cells;
using test::rowText;

class FoodValueTables : public ::testing::Test {
  protected:
    FixtureData data{fiveFoods()};
};

TEST_F(FoodValueTables, SelectNutrientsScreen) {
    SortRun run(data.path(), "<Down>");
    prepareSession(run.session(), 18, 'N');
    run.run();
    const Screen& s = run.screen();
    const uint8_t normal = run.session().ui.normalAttribute();
    EXPECT_EQ(cells(s, 2, 32, 16), "Select Nutrients");
    EXPECT_EQ(trimRight(rowText(s, 25)), std::string(27, ' ') + "Enter up to 5 Nutrients");
    EXPECT_EQ(s.attrAt(25, 29), run.session().ui.brightAttribute());
    EXPECT_EQ(trimRight(rowText(s, 23)),
              "    <Esc>=Back up  <C>lear  <S>elect  <D>elete  <A>ll  <\x18\x19\x1B\x1A>  "
              "\x11\xC4\xC4\xD9 to END");
    EXPECT_EQ(cells(s, 5, 1, 11), "[  ] Weight");
    EXPECT_EQ(cells(s, 18, 61, 8), "[  ] CSI");
    EXPECT_EQ(cells(s, 20, 41, 18), "[  ] Polyunsat Fat");
    // The cursor went down to the second entry: its name in reverse, the first's back to normal.
    EXPECT_EQ(s.attrAt(6, 6), kReverseAttribute);
    EXPECT_EQ(s.attrAt(6, 2), normal);
    EXPECT_EQ(s.attrAt(5, 6), normal);
}

TEST_F(FoodValueTables, AllThenDeleteTheThirdEntryGivesFourColumns) {
    SortRun run(data.path(), "A<Down><Down>D<Dump><Enter>1");
    prepareSession(run.session(), 18, 'N');
    run.run();
    EXPECT_EQ(run.state().nutrientChoice, (std::vector<int>{0, 1, 3, 4}));
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Nutrient Values for Data Base"), 80));
    EXPECT_EQ(trimRight(rowText(s, 6)),
              "Item           Food Name              Wt g   H2O g Kcal kc  Prot g");
    EXPECT_EQ(trimRight(rowText(s, 8)),
              "  11    FOOD A" + std::string(22, ' ') + "   100   0.000     200   3.000");
    EXPECT_EQ(trimRight(rowText(s, 12)),
              "  15    FOOD E" + std::string(22, ' ') + "   100   0.000     -       -");
}

TEST_F(FoodValueTables, ChoiceNumbersOnTheGrid) {
    SortRun run(data.path(), "A<Down><Down>D");
    prepareSession(run.session(), 18, 'N');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(cells(s, 5, 1, 4), "[ 1]");
    EXPECT_EQ(cells(s, 6, 1, 4), "[ 2]");
    EXPECT_EQ(cells(s, 7, 1, 4), "[  ]");
    EXPECT_EQ(cells(s, 8, 1, 4), "[ 3]");
    EXPECT_EQ(cells(s, 9, 1, 4), "[ 4]");
}

TEST_F(FoodValueTables, KeysThatCannotBeDoneBeep) {
    struct Case {
        const char* keys;
        int beeps;
    } cases[] = {
        {"A<Right>S", 1},  // a sixth nutrient
        {"SS", 1},         // chosen already
        {"D", 1},          // not chosen
        {"X<F2>", 2},      // no function
        {"<Down>S<Up>S<Right>SD", 0},
    };
    for (const Case& c : cases) {
        SortRun run(data.path(), c.keys);
        prepareSession(run.session(), 18, 'N');
        run.run();
        EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
    }
    SortRun run(data.path(), "A<Right>S");
    prepareSession(run.session(), 18, 'N');
    run.run();
    EXPECT_EQ(cells(run.screen(), 5, 21, 4), "[  ]");
    EXPECT_EQ(run.state().nutrientChoice.size(), 5u);
}

TEST_F(FoodValueTables, TheLastCharacterCodeOfAKeyDecides) {
    // Del (scan code 83, "S") selects; "p" (80, the Down arrow's code) moves down.
    SortRun run(data.path(), "<Del>pS");
    prepareSession(run.session(), 18, 'N');
    run.run();
    EXPECT_EQ(run.state().nutrientChoice, (std::vector<int>{0, 1}));
}

TEST_F(FoodValueTables, EscapeAndAnEmptyChoiceHandBack) {
    for (const char* keys : {"<Esc>", "<Enter>", "AC<Enter>"}) {
        SortRun run(data.path(), keys);
        prepareSession(run.session(), 18, 'N');
        EXPECT_TRUE(run.run()) << keys;
        EXPECT_EQ(run.state().requestCode, 18);
    }
}

TEST_F(FoodValueTables, EscapeOnTheScopeMenuBacksUpToTheChoiceOrHandsBack) {
    SortRun nutrients(data.path(), "S<Enter><Esc>");
    prepareSession(nutrients.session(), 18, 'N');
    EXPECT_FALSE(nutrients.run());
    EXPECT_EQ(cells(nutrients.screen(), 2, 32, 16), "Select Nutrients");
    EXPECT_EQ(cells(nutrients.screen(), 5, 1, 4), "[ 1]");

    SortRun exchanges(data.path(), "<Esc>");
    prepareSession(exchanges.session(), 18, 'O');
    EXPECT_TRUE(exchanges.run());
}

TEST_F(FoodValueTables, NutrientTableOfTheDietWithItsTotals) {
    SortRun run(data.path(), "<Down><Down><Down>S<Down>S<Enter>3");
    prepareSession(run.session(), 18, 'N');
    addDietFood(run.session(), 11, 2, 'L');
    addDietFood(run.session(), 15, 1);
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Nutrient Values for Untitled"), 80));
    EXPECT_EQ(trimRight(rowText(s, 8)), "  11 L  FOOD A" + std::string(22, ' ') + "   400   6.000");
    EXPECT_EQ(trimRight(rowText(s, 9)), "  15    FOOD E" + std::string(22, ' ') + "   -       -");
    EXPECT_EQ(trimRight(rowText(s, 10)), std::string(36, ' ') + "------  ------");
    EXPECT_EQ(trimRight(rowText(s, 11)),
              std::string(12, ' ') + "Total for Diet: " + std::string(8, ' ') + "   400   6.000");
}

TEST_F(FoodValueTables, TotalIsADashWhenNoFoodHasTheValue) {
    SortRun run(data.path(), "<Down><Down><Down>S<Enter>3");
    prepareSession(run.session(), 18, 'N');
    addDietFood(run.session(), 15, 1);
    run.run();
    EXPECT_EQ(cells(run.screen(), 10, 37, 6), "   -  ");
    EXPECT_EQ(cells(run.screen(), 10, 13, 16), "Total for Diet: ");
}

TEST_F(FoodValueTables, ExchangeTableOfTheDietRoundsToTenths) {
    SortRun run(data.path(), "3");
    prepareSession(run.session(), 18, 'O');
    addDietFood(run.session(), 11, 2, 'L');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Food Exchanges for Untitled"), 80));
    EXPECT_EQ(trimRight(rowText(s, 6)),
              "Item           Food Name            Milk    Veg  Fruit  Bread   Meat    Fat");
    // 2 x 0.140625 and 2 x 2.5; the groups without exchanges stay blank.
    EXPECT_EQ(trimRight(rowText(s, 8)), "  11 L  FOOD A" + std::string(21, ' ') + "  0.3    5.0");
    EXPECT_EQ(trimRight(rowText(s, 9)),
              std::string(35, ' ') + "-----  -----  -----  -----  -----  -----");
    EXPECT_EQ(trimRight(rowText(s, 10)),
              std::string(12, ' ') + "Total for Diet: " + std::string(7, ' ') + "  0.3    5.0");
}

TEST_F(FoodValueTables, CategoryScopeListsTheCategoryWithoutACountCheck) {
    SortRun run(data.path(), "22<Enter>");
    prepareSession(run.session(), 18, 'O');
    run.run();
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 4), padRight(centredIn("Food Exchanges for Dairy and Egg"), 80));
    EXPECT_EQ(cells(s, 8, 1, 4), "  11");
    EXPECT_EQ(cells(s, 9, 1, 4), "  12");
    EXPECT_EQ(cells(s, 10, 1, 4), "  14");

    SortRun empty(data.path(), "25<Enter>");
    prepareSession(empty.session(), 18, 'O');
    empty.run();
    EXPECT_EQ(rowText(empty.screen(), 4),
              padRight(centredIn("Food Exchanges for Fats and Oils"), 80));
    EXPECT_EQ(trimRight(rowText(empty.screen(), 8)), "");
    EXPECT_EQ(empty.beeps(), 0);
}

// Through the hand-over runner: the diet program (here a stand-in) takes the hand-back and asks
// for the table again; the nutrients chosen the first time are still marked.
TEST_F(FoodValueTables, ChoiceSurvivesAHandBack) {
    ProgramRegistry registry;
    int dietProgramRuns = 0;
    registry.add({"dqprog2", 3, runSortProgram});
    registry.add({"dqprog", 3, [&](Session& s) -> std::string {
                      ++dietProgramRuns;
                      diet::dietState(s.area).menuKey = 'N';
                      return "dqprog2";
                  }});
    HeadlessTerminal terminal(parseKeyScript("<Right>S<Down>S<Enter>3 "), nullptr, false);
    Session session(terminal, Options{data.path(), {}, "10-01-1990", false}, registry);
    prepareSession(session, 18, 'N');
    EXPECT_THROW(runPrograms(session, "dqprog2"), ScriptEnded);
    EXPECT_EQ(dietProgramRuns, 1);
    EXPECT_EQ(cells(session.ui.screen, 2, 32, 16), "Select Nutrients");
    EXPECT_EQ(cells(session.ui.screen, 5, 21, 4), "[ 1]");
    EXPECT_EQ(cells(session.ui.screen, 6, 21, 4), "[ 2]");
    EXPECT_EQ(cells(session.ui.screen, 5, 1, 4), "[  ]");
}

}  // namespace
}  // namespace dietrix::sort::testing
