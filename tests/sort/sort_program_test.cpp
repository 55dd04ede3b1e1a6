// Entry and exit of the sort program: the request codes, the hand-back with the working state
// kept, the listing page by page and the heading printed once per run.
#include "sort/sort_program.h"

#include <gtest/gtest.h>

#include "app/suite.h"
#include "sort/listing_format.h"
#include "tests/sort/sort_fixtures.h"

namespace dietrix::sort::testing {
namespace {

using test::cells;
using test::rowText;

bool untouched(const Screen& s) {
    for (uint8_t b : s.mem) {
        if (b != 0) return false;
    }
    return true;
}

TEST(SortProgram, RequestsWithoutAJobComeStraightBack) {
    FixtureData data(fiveFoods());
    for (int code : {13, 14, 15, 16, 17}) {
        SortRun run(data.path(), "");
        prepareSession(run.session(), code, 'B');
        EXPECT_TRUE(run.run()) << code;
        EXPECT_TRUE(untouched(run.screen())) << code;
        EXPECT_EQ(run.state().requestCode, code);
    }
}

TEST(SortProgram, IsPartOfTheSuite) {
    FixtureData data(fiveFoods());
    test::RunSpec setup;
    setup.dataDir = data.path();
    setup.first = "dqprog2";
    setup.prepare = [](Session& s) { prepareSession(s, 19, 'J'); };
    HeadlessResult r = test::runKeys("", setup);
    EXPECT_EQ(r.error.find("dqprog2"), std::string::npos) << r.error;
    EXPECT_EQ(cells(r.screen, 9, 1, 12), "[ 5] Protein");
}

TEST(SortProgram, HandsBackWithTheDietAndTheRequestCodeUnchanged) {
    FixtureData data(fiveFoods());
    SortRun run(data.path(), "5<Enter>3Y  ");
    prepareSession(run.session(), 19, 'J');
    addDietFood(run.session(), 11, 2, 'L');
    addDietFood(run.session(), 14, 1);
    diet::DietState& st = run.state();
    st.diet.name = "Monday";
    st.comments.lines[1] = "Drink more water";
    st.comments.count = 1;
    const diet::Diet before = st.diet;
    EXPECT_TRUE(run.run());
    EXPECT_EQ(st.requestCode, 19);
    EXPECT_EQ(st.handOverTo, "dqprog");
    EXPECT_EQ(st.diet.count, 2);
    EXPECT_EQ(st.diet.name, "Monday");
    EXPECT_EQ(st.diet.foods[1].itemNumber, before.foods[1].itemNumber);
    EXPECT_EQ(st.diet.foods[2].itemNumber, before.foods[2].itemNumber);
    EXPECT_EQ(st.diet.totals, before.totals);
    EXPECT_EQ(st.allowances.name.substr(0, 15), "TEST ALLOWANCES");
    EXPECT_EQ(st.comments.lines[1], "Drink more water");
    EXPECT_EQ(st.output.device, "SCRN:");
    EXPECT_EQ(st.output.heading, "Nutrient Sort");
}

TEST(SortProgram, EscapeOnTheFirstChoiceHandsBack) {
    FixtureData data(fiveFoods());
    for (char letter : {'J', 'K', 'L'}) {
        SortRun run(data.path(), "<Esc>");
        prepareSession(run.session(), 19, letter);
        EXPECT_TRUE(run.run()) << letter;
        EXPECT_FALSE(run.state().output.headingPrinted);
    }
}

TEST(SortProgram, HeadingIsPrintedOncePerRun) {
    FixtureData data(fiveFoods());
    SortRun run(data.path(), "5<Enter>1Y  5<Enter>1N");
    prepareSession(run.session(), 19, 'J');
    EXPECT_TRUE(run.run());
    EXPECT_TRUE(run.state().output.headingPrinted);
    EXPECT_FALSE(run.run());
    const Screen& s = run.screen();
    EXPECT_EQ(rowText(s, 1), padRight(centredIn("Data Base Sorted on Protein"), 80));
    EXPECT_EQ(cells(s, 5, 7, 4), "  15");  // least to most, the heading lines left out
}

// More foods than the old sort table held, beyond the 179th index entry: every one is ranked and
// the listing pages through all of them.
TEST(SortProgram, ListsEveryFoodOfALargeScopePageByPage) {
    FixtureData data(numberedFoods(200));
    struct Case {
        const char* scopeKeys;
        const char* title;
    } cases[] = {{"1", "Data Base Sorted on Protein"}, {"26<Enter>", "Poultry Sorted on Protein"}};
    for (const Case& c : cases) {
        std::string keys = std::string("5<Enter>") + c.scopeKeys + "Y";
        SortRun first(data.path(), keys);
        prepareSession(first.session(), 19, 'J');
        first.run();
        EXPECT_EQ(rowText(first.screen(), 4), padRight(centredIn(c.title), 80));
        EXPECT_EQ(cells(first.screen(), 8, 7, 4), " 200");  // record 200 of the index
        EXPECT_EQ(cells(first.screen(), 22, 7, 4), " 186");
        EXPECT_EQ(first.screen().cursorRow, 23);

        // Page 2 has no heading lines and 18 foods; page 12 the last 5.
        SortRun second(data.path(), keys + "x");
        prepareSession(second.session(), 19, 'J');
        second.run();
        EXPECT_EQ(rowText(second.screen(), 1), padRight(centredIn(c.title), 80));
        EXPECT_EQ(cells(second.screen(), 5, 7, 4), " 185");
        EXPECT_EQ(cells(second.screen(), 22, 7, 4), " 168");

        SortRun last(data.path(), keys + std::string(11, 'x'));
        prepareSession(last.session(), 19, 'J');
        EXPECT_FALSE(last.run());
        EXPECT_EQ(cells(last.screen(), 9, 7, 4), "   1");
        EXPECT_EQ(trimRight(rowText(last.screen(), 10)), "");

        // A key after the last page ends the listing; one more hands back.
        SortRun end(data.path(), keys + std::string(12, 'x'));
        prepareSession(end.session(), 19, 'J');
        EXPECT_FALSE(end.run());
        SortRun back(data.path(), keys + std::string(13, 'x'));
        prepareSession(back.session(), 19, 'J');
        EXPECT_TRUE(back.run());
    }
}

TEST(SortProgram, CategoryScreenCountsAllFoodsOfACategory) {
    FixtureData data(numberedFoods(200));
    SortRun run(data.path(), "5<Enter>2");
    prepareSession(run.session(), 19, 'J');
    run.run();
    EXPECT_EQ(cells(run.screen(), 10, 15, 19), "[ 6] Poultry ( 200)");
}

TEST(SortProgram, EscapeEndsTheListingAndAKeyHandsBack) {
    FixtureData data(numberedFoods(40));
    SortRun run(data.path(), "5<Enter>1Y<Esc>");
    prepareSession(run.session(), 19, 'J');
    EXPECT_FALSE(run.run());
    EXPECT_EQ(cells(run.screen(), 8, 7, 4), "  40");  // still the first page, waiting for a key

    SortRun back(data.path(), "5<Enter>1Y<Esc>x");
    prepareSession(back.session(), 19, 'J');
    EXPECT_TRUE(back.run());
}

}  // namespace
}  // namespace dietrix::sort::testing
