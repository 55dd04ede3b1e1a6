// The keys of the graphic analysis: scrolling, the missing-count column, refused keys, the number
// format, and adding a food from the screen.
#include <gtest/gtest.h>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

constexpr uint8_t kNormal = 0x17;

std::string label(const Screen& s, int row) {
    return trimRight(cells(s, row, 3, 14));
}
std::string barAt(const Screen& s, int row) {
    std::string text = cells(s, row, 19, 48);
    return text.substr(0, text.find(' '));
}

// Fifteen nutrients (value slots 3-17): two more than the thirteen rows the screen shows.
struct ScrollData {
    ScrollData()
        : data({{101, fixtureFood("SCROLL FOOD", {{3, 10}, {17, 5}})}},
               fixtureAllowances("SCROLL SET", {{3, 100}, {17, 10}})) {
        data.displayList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    }
    HeadlessResult run(const std::string& keys) {
        return runKeys(enterFoods({"101"}) + "4" + keys, data.setup());
    }
    FixtureData data;
};

TEST(GraphicAnalysisScrolling, ThirteenRowsMoveOneEntryAtATime) {
    ScrollData d;
    struct Case {
        std::string keys;
        std::string top, bottom;
    } cases[] = {
        {"", "Energy", "Phosphorus"},
        {"<Down>", "Protein", "Magnesium"},
        {"<Down><Down>", "Carbohydrate", "Iron"},
        {"<Down><Down><Down>", "Carbohydrate", "Iron"},  // the last entry is shown
        {"<PgDn>", "Carbohydrate", "Iron"},
        {"<End>", "Carbohydrate", "Iron"},
        {"<End><Up>", "Protein", "Magnesium"},
        {"<End><PgUp>", "Energy", "Phosphorus"},
        {"<Up>", "Energy", "Phosphorus"},
        {"<End><Home>", "Energy", "Phosphorus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        HeadlessResult r = d.run(c.keys);
        EXPECT_EQ(label(r.screen, 4), c.top);
        EXPECT_EQ(label(r.screen, 16), c.bottom);
        EXPECT_EQ(r.beeps, 0);
    }
    // The row that came in carries its bar and values: iron 5 mg of 10 is 50 %.
    const Screen s = d.run("<End>").screen;
    EXPECT_EQ(barAt(s, 16), std::string(7, '='));
    EXPECT_EQ(cells(s, 16, 71, 8), "    50 %");
    EXPECT_EQ(cells(s, 16, 17, 2), "\xB3 ");
    EXPECT_EQ(label(s, 17), "");  // the axis row stays
    EXPECT_EQ(s.charAt(17, 18), 0xC0);
}

TEST(GraphicAnalysisScrolling, AShortListDoesNotScroll) {
    FixtureData data({{101, fixtureFood("SHORT FOOD", {{3, 10}})}},
                     fixtureAllowances("SHORT SET", {{3, 100}}));
    data.displayList({1, 2, 3});
    HeadlessResult r = runKeys(enterFoods({"101"}) + "4<Down><PgDn><End>", data.setup());
    EXPECT_EQ(label(r.screen, 4), "Energy");
    EXPECT_EQ(label(r.screen, 6), "Carbohydrate");
    EXPECT_EQ(label(r.screen, 7), "");
    // Without nutrients on them the rows keep the axis in column 18.
    EXPECT_EQ(r.screen.charAt(7, 18), 0xB3);
    EXPECT_EQ(r.beeps, 0);
}

// Two foods; the second lacks protein, both lack fat.
struct MissingData {
    MissingData()
        : data({{101, fixtureFood("FIRST FOOD", {{3, 40}, {4, 10}, {6, -1}})},
                {102, fixtureFood("SECOND FOOD", {{3, 40}, {4, -1}, {6, -1}})}},
               fixtureAllowances("MISSING SET", {{3, 100}, {4, 100}, {6, 100}})) {
        data.displayList({1, 2, 3, 4});
    }
    HeadlessResult run(const std::string& keys) {
        return runKeys(enterFoods({"101", "102"}) + "4" + keys, data.setup());
    }
    FixtureData data;
};

TEST(GraphicAnalysisMissingData, TotalsShowUnlessEveryFoodLacksTheValue) {
    MissingData d;
    const Screen s = d.run("").screen;
    EXPECT_EQ(cells(s, 5, 49, 30), "10.000 g     100 g        10 %");  // protein: one food has it
    EXPECT_EQ(cells(s, 7, 49, 30), "  No Data     100 g    No Data");  // fat: neither has it
    EXPECT_EQ(barAt(s, 7), "");
}

TEST(GraphicAnalysisMissingData, UShowsTheCountOfFoodsWithoutTheValue) {
    MissingData d;
    const Screen on = d.run("U").screen;
    EXPECT_EQ(cells(on, 2, 71, 8), " Unknown");
    EXPECT_EQ(cells(on, 4, 71, 8), std::string(8, ' '));  // energy: none missing
    EXPECT_EQ(cells(on, 5, 71, 8), "   1 Unk");
    EXPECT_EQ(cells(on, 7, 71, 8), "   2 Unk");
    EXPECT_EQ(cells(on, 5, 49, 20), "10.000 g     100 g  ");  // the other columns stay
    const Screen off = d.run("UU").screen;
    EXPECT_EQ(cells(off, 2, 71, 8), "   % RDA");
    EXPECT_EQ(cells(off, 5, 71, 8), "    10 %");
    // A fresh draw (G) turns the column off; mode 3 has no last column for it.
    EXPECT_EQ(cells(d.run("UG").screen, 5, 71, 8), "    10 %");
}

TEST(GraphicAnalysisKeys, RefusedKeysBeepAndChangeNothing) {
    MissingData d;
    HeadlessResult plain = d.run("");
    struct Case {
        std::string keys;
        int beeps;
    } cases[] = {
        {"I", 1}, {"X", 1}, {"E", 1}, {"N", 1}, {"Z", 1}, {"7", 1}, {"<F2>", 1}, {"<Tab>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        HeadlessResult r = d.run(c.keys);
        EXPECT_EQ(r.beeps - plain.beeps, c.beeps);
        EXPECT_EQ(barAt(r.screen, 4), barAt(plain.screen, 4));
        EXPECT_EQ(cells(r.screen, 4, 49, 30), cells(plain.screen, 4, 49, 30));
    }
    // After I and X the hint line is left blank; after another refused key it comes back.
    EXPECT_EQ(trimRight(cells(d.run("I").screen, 22, 2, 78)), "");
    EXPECT_NE(trimRight(cells(d.run("Z").screen, 22, 2, 78)), "");
}

TEST(GraphicAnalysisKeys, ListAndModifyNeedAFood) {
    FixtureData data({{101, fixtureFood("ANY FOOD", {{3, 10}})}},
                     fixtureAllowances("ANY SET", {{3, 100}}));
    HeadlessResult r = runKeys("14LM", data.setup());
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(cells(r.screen, 20, 3, 17), "Untitled: 0 Foods");
    EXPECT_EQ(cells(r.screen, 4, 49, 9), "  No Data");  // an empty diet has no data at all
}

TEST(GraphicAnalysisKeys, AddNeedsRoomInTheDiet) {
    FixtureData data({{101, fixtureFood("ANY FOOD", {{3, 1}})}},
                     fixtureAllowances("ANY SET", {{3, 100}}));
    std::filesystem::remove(data.path() / "settings");  // the diet holds 20 foods
    const std::string full = enterFoods(std::vector<std::string>(20, "101")) + "4";
    HeadlessResult shown = runKeys(full, data.setup());
    EXPECT_EQ(cells(shown.screen, 20, 3, 18), "Untitled: 20 Foods");
    HeadlessResult refused = runKeys(full + "A", data.setup());
    EXPECT_EQ(refused.beeps - shown.beeps, 1);
    EXPECT_EQ(cells(refused.screen, 20, 3, 18), "Untitled: 20 Foods");
    EXPECT_EQ(cells(refused.screen, 24, 2, 6), " A>dd ");  // still the graphic analysis
}

TEST(GraphicAnalysisNumbers, ScreenNumberFormat) {
    FixtureData data({{101, fixtureFood("BIG FOOD", {{0, 1000000},
                                                     {2, 150},
                                                     {3, 99.99},
                                                     {4, 100},
                                                     {5, 999800},
                                                     {6, 1000000},
                                                     {7, 1.234}})}},
                     fixtureAllowances("BIG SET", {{3, 2000}, {7, 1000000}}));
    data.displayList({1, 2, 3, 4, 5});
    const Screen s = runKeys(enterFoods({"101"}) + "4", data.setup()).screen;
    EXPECT_EQ(cells(s, 4, 49, 9), "99.990 kc");
    EXPECT_EQ(cells(s, 5, 49, 8), "   100 g");
    EXPECT_EQ(cells(s, 6, 49, 8), "999800 g");
    EXPECT_EQ(cells(s, 7, 48, 9), "1000000 g");  // one column further left
    // The allowance of 1000000 starts one column left, over the second of the two blanks.
    EXPECT_EQ(cells(s, 8, 48, 21), "  1.234 g 1000000 g  ");
    EXPECT_EQ(cells(s, 20, 34, 10), "1000000 GM");
    EXPECT_EQ(cells(s, 20, 73, 7), "  $150 ");
    EXPECT_EQ(cells(s, 4, 71, 8), "     5 %");
}

TEST(GraphicAnalysisNumbers, CostWithoutDataIsLeftOut) {
    FixtureData data({{101, fixtureFood("CHEAP FOOD", {{2, 2.5}, {3, 10}})},
                      {102, fixtureFood("NO COST FOOD", {{2, -1}, {3, 10}})}},
                     fixtureAllowances("COST SET", {{3, 100}}));
    EXPECT_EQ(cells(runKeys(enterFoods({"101"}) + "4", data.setup()).screen, 20, 73, 7), "  $2.50");
    // Looking at the food alone: its own cost is missing.
    const Screen one = runKeys("1<Enter>G102<Enter><Enter>", data.setup()).screen;
    EXPECT_EQ(cells(one, 20, 73, 7), std::string(7, ' '));
}

// Energy 40 % of the allowance per food.
struct AddData {
    AddData()
        : data({{101, fixtureFood("FIRST FOOD", {{3, 40}, {4, 10}})},
                {102, fixtureFood("SECOND FOOD", {{3, 40}, {4, -1}})},
                {103, fixtureFood("THIRD FOOD", {{3, 40}, {4, 10}})}},
               fixtureAllowances("ADD SET", {{3, 100}, {4, 100}})) {
        data.displayList({1, 2, 3});
    }
    FixtureData data;
};

TEST(GraphicAnalysisAddFood, TheAddedFoodIsDrawnWithDashesBehindTheDiet) {
    AddData d;
    const std::string start = enterFoods({"101"}) + "4";
    const Screen s = runKeys(start + "A102<Enter><Enter>", d.data.setup()).screen;
    EXPECT_EQ(barAt(s, 4), "=====-----");  // 40 % = 5.2 characters each
    EXPECT_EQ(barAt(s, 5), "=");           // the new food lacks protein: nothing added
    EXPECT_EQ(cells(s, 20, 3, 17), "Untitled: 2 Foods");
    EXPECT_EQ(cells(s, 4, 49, 9), "80.000 kc");
    EXPECT_EQ(cells(s, 24, 2, 23), " A>dd  M>odify  L>ist  ");
    // The dashes stay through G and a change of mode, and go with a fresh entry.
    EXPECT_EQ(barAt(runKeys(start + "A102<Enter><Enter>G", d.data.setup()).screen, 4),
              "=====-----");
    EXPECT_EQ(barAt(runKeys(start + "A102<Enter><Enter><Enter>", d.data.setup()).screen, 4),
              "=======-------");  // x 37 / 26
    EXPECT_EQ(barAt(runKeys(start + "A102<Enter><Enter><Esc>4", d.data.setup()).screen, 4),
              "==========");
    // A second food makes the first one part of the diet.
    EXPECT_EQ(
        barAt(runKeys(start + "A102<Enter><Enter>A103<Enter><Enter>", d.data.setup()).screen, 4),
        "==========--*--");
}

TEST(GraphicAnalysisAddFood, BackingOutOfTheFoodEntryKeepsTheBars) {
    AddData d;
    const std::string start = enterFoods({"101"}) + "4A102<Enter><Enter>";
    EXPECT_EQ(barAt(runKeys(start + "A<Esc>", d.data.setup()).screen, 4), "=====-----");
    HeadlessResult listed = runKeys(start + "L<Enter>", d.data.setup());
    EXPECT_EQ(barAt(listed.screen, 4), "=====-----");
    EXPECT_EQ(cells(listed.screen, 20, 3, 17), "Untitled: 2 Foods");
}

TEST(GraphicAnalysisAddFood, AModifiedDietIsDrawnAfresh) {
    AddData d;
    const std::string start = enterFoods({"101", "102"}) + "4";
    // The last food deleted: the bar is that of the first food alone.
    const Screen deleted = runKeys(start + "M<Enter>D<Enter>", d.data.setup()).screen;
    EXPECT_EQ(barAt(deleted, 4), "=====");
    EXPECT_EQ(cells(deleted, 20, 3, 17), "Untitled: 1 Food ");
    EXPECT_EQ(cells(deleted, 4, 49, 9), "40.000 kc");
    // Its serving doubled: 40 % + 80 % = 120 % of 26.
    const Screen doubled = runKeys(start + "M<Enter>C2<Enter><Enter>", d.data.setup()).screen;
    EXPECT_EQ(barAt(doubled, 4), "============*===");
    EXPECT_EQ(cells(doubled, 4, 49, 9), "   120 kc");
    // Backing out of the modification changes nothing.
    EXPECT_EQ(barAt(runKeys(start + "M<Esc><Enter>", d.data.setup()).screen, 4), "==========");
}

TEST(GraphicAnalysisSingleFood, OneFoodLookedAtFromTheExpandedMenu) {
    MissingData d;
    HeadlessResult r = runKeys("1<Enter>G102L<Enter><Enter>", d.data.setup());
    const Screen& s = r.screen;
    EXPECT_EQ(cells(s, 20, 3, 30), " 102L SECOND FOOD" + std::string(13, ' '));
    EXPECT_EQ(cells(s, 24, 2, 19), "    E>nter  N>ext  ");
    EXPECT_EQ(s.attrAt(24, 6), 0x1F);   // E
    EXPECT_EQ(s.attrAt(24, 14), 0x1F);  // N
    std::string hint = "<\x11\xC4\xC4\xD9>=Toggle display options";
    EXPECT_EQ(cells(s, 22, 25, static_cast<int>(hint.size())), hint);
    EXPECT_EQ(cells(s, 5, 49, 9), "  No Data");  // its protein is missing
    EXPECT_EQ(cells(s, 4, 71, 8), "    40 %");
    EXPECT_EQ(s.attrAt(4, 76), kNormal);  // 40 % is not highlighted for one food
    // A, L, M, E, N and Ctrl have no function for one food; U counts its own missing value.
    HeadlessResult keys = runKeys("1<Enter>G102<Enter><Enter>ALMEN<Ctrl+B>U", d.data.setup());
    EXPECT_EQ(keys.beeps - r.beeps, 6);
    EXPECT_EQ(cells(keys.screen, 5, 71, 8), "   1 Unk");
    EXPECT_EQ(cells(keys.screen, 4, 71, 8), std::string(8, ' '));
}

}  // namespace
}  // namespace dietrix::test
