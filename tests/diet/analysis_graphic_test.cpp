// The graphic analysis of the diet and of one food, run headless from the program selection menu
// on small data sets whose percentages are known.
#include <gtest/gtest.h>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

constexpr uint8_t kNormal = 0x17;  // white on blue
constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;

std::string bar(int equals, int dashes = 0, int star = 0) {
    std::string b = std::string(equals, '=') + std::string(dashes, '-');
    if (star > 0 && static_cast<int>(b.size()) >= star) b[star - 1] = '*';
    return b;
}

// The bar text of screen row `row`: from column 19 up to the first blank.
std::string barAt(const Screen& s, int row) {
    std::string text = cells(s, row, 19, 48);
    return text.substr(0, text.find(' '));
}

// Eight nutrients with an allowance of 100 each but Sugars, so that a value is its percentage.
// Rows 4-11: Energy, Protein, Carbohydrate, Fat, Dietary Fiber, Cholesterol, Saturated Fat,
// Sugars.
struct PercentData {
    PercentData()
        : data({{101, fixtureFood("PERCENT FOOD", {{3, 200},
                                                   {4, 300},
                                                   {5, 100},
                                                   {6, 96},
                                                   {7, 50},
                                                   {8, 49},
                                                   {9, 151},
                                                   {10, 20}})}},
               fixtureAllowances(
                   "PERCENT SET",
                   {{3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}, {9, 100}})) {
        data.displayList({1, 2, 3, 4, 5, 6, 7, 8});
    }
    HeadlessResult run(const std::string& keys) {
        return runKeys(enterFoods({"101"}) + "4" + keys, data.setup());
    }
    FixtureData data;
};

TEST(GraphicAnalysisBars, LengthsFollowThePercentageAndStopAtTheBarWidth) {
    PercentData d;
    HeadlessResult r = d.run("");
    ASSERT_EQ(r.error, "");
    const Screen& s = r.screen;
    struct Case {
        int row;
        const char* name;
        std::string bar;
    } cases[] = {
        {4, " Energy", bar(26, 0, 13)},          // 200 %: the whole bar
        {5, " Protein", bar(26, 0, 13)},         // 300 %: cut at the width
        {6, " Carbohydrate", bar(13, 0, 13)},    // 100 %: reaches the mark at character 13
        {7, " Fat", bar(12)},                    // 96 %: 12.48 characters, short of the mark
        {8, " Dietary Fiber", bar(7)},           // 50 %: 6.5 rounds to 7
        {9, " Cholesterol", bar(6)},             // 49 %
        {10, " Saturated Fat", bar(20, 0, 13)},  // 151 %
        {11, " Sugars", ""},                     // no allowance: an empty bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimRight(cells(s, c.row, 2, 15)), c.name);
        EXPECT_EQ(cells(s, c.row, 17, 2), "\xB3 ");
        EXPECT_EQ(barAt(s, c.row), c.bar);
    }
}

TEST(GraphicAnalysisBars, ValueColumnsAndTheColourOfThePercentage) {
    PercentData d;
    const Screen s = d.run("").screen;
    // Mode 1: actual at 49, allowance behind two blanks, per cent of allowance at 71.
    EXPECT_EQ(cells(s, 4, 49, 30), "   200 kc     100 kc     200 %");
    EXPECT_EQ(cells(s, 6, 49, 30), "   100 g     100 g       100 %");
    EXPECT_EQ(cells(s, 11, 49, 30), "20.000 g     No RDA     No RDA");
    EXPECT_EQ(cells(s, 2, 52, 27), "Actual        RDA     % RDA");
    // Below 50 % reverse, above 150 % bright, 50 % and 100 % normal.
    EXPECT_EQ(s.attrAt(9, 76), kReverse);
    EXPECT_EQ(s.attrAt(10, 76), kBright);
    EXPECT_EQ(s.attrAt(8, 76), kNormal);
    EXPECT_EQ(s.attrAt(6, 76), kNormal);
    EXPECT_EQ(s.attrAt(4, 76), kBright);   // 200 %
    EXPECT_EQ(s.attrAt(11, 76), kNormal);  // No RDA
}

TEST(GraphicAnalysisModes, EnterCyclesTheFourModes) {
    PercentData d;
    struct Mode {
        std::string keys;
        int width;
        int headingCol;
        std::string heading;
        int valueCol;
        std::string energyValues;
    } modes[] = {
        {"", 26, 52, "Actual        RDA     % RDA", 49, "   200 kc     100 kc     200 %"},
        {"<Enter>", 37, 63, "Actual     % RDA", 60, "   200 kc     200 %"},
        {"<Enter><Enter>", 48, 73, "Actual", 70, "   200 kc"},
        {"<Enter><Enter><Enter>", 48, 74, "% RDA", 71, "   200 %"},
        {"<Enter><Enter><Enter><Enter>", 26, 52, "Actual        RDA     % RDA", 49,
         "   200 kc     100 kc     200 %"},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE("keys " + m.keys);
        const Screen s = d.run(m.keys).screen;
        int mark = (m.width + 1) / 2;  // 13, 19 (18.5 rounded), 24
        EXPECT_EQ(barAt(s, 4), bar(m.width, 0, mark));
        EXPECT_EQ(barAt(s, 6), bar(static_cast<int>(m.width / 2.0 + 0.5), 0, mark));
        EXPECT_EQ(cells(s, 2, m.headingCol, static_cast<int>(m.heading.size())), m.heading);
        EXPECT_EQ(cells(s, 4, m.valueCol, static_cast<int>(m.energyValues.size())), m.energyValues);
        // The scale: ^0 at column 18 and ^200 at 18 + W.
        EXPECT_EQ(cells(s, 18, 18, 2), "^0");
        EXPECT_EQ(cells(s, 18, 18 + m.width, 4), "^200");
        EXPECT_EQ(cells(s, 17, 18, m.width + 2), "\xC0" + std::string(m.width, '\xC4') + " ");
    }
    // Mode 3 has no last column; mode 4 keeps the bars of mode 3.
    const Screen three = d.run("<Enter><Enter>").screen;
    EXPECT_EQ(cells(three, 4, 70, 10), "   200 kc ");
    const Screen four = d.run("<Enter><Enter><Enter>").screen;
    EXPECT_EQ(barAt(four, 7), bar(23));  // 96 % of 48 = 23.04
}

TEST(GraphicAnalysisModes, TheModeStaysWhenTheScreenIsEnteredAgain) {
    PercentData d;
    const Screen s = d.run("<Enter><Esc>4").screen;
    EXPECT_EQ(cells(s, 2, 63, 16), "Actual     % RDA");
    EXPECT_EQ(barAt(s, 4), bar(37, 0, 19));
}

TEST(GraphicAnalysisFrame, FrameHeaderSubjectLineAndCommandLine) {
    PercentData d;
    const Screen s = d.run("").screen;
    EXPECT_EQ(s.charAt(1, 1), 0xC9);
    EXPECT_EQ(s.charAt(25, 80), 0xBC);
    for (int row : {3, 19, 21}) {
        EXPECT_EQ(cells(s, row, 1, 80), "\xC7" + std::string(78, '\xC4') + "\xB6") << row;
    }
    EXPECT_EQ(cells(s, 23, 1, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
    EXPECT_EQ(cells(s, 2, 3, 30), "[\x18\x19] Nutrient   RDA: PERCENT S");
    EXPECT_EQ(cells(s, 2, 19, 33), "RDA: PERCENT SET" + std::string(17, ' '));
    // Subject line: title padded to 30 at column 3, weight at 35, CSI at 46, water at 58, cost
    // at 73.
    EXPECT_EQ(cells(s, 20, 3, 30), "Untitled: 1 Food              ");
    EXPECT_EQ(cells(s, 20, 35, 9), "   100 GM");
    EXPECT_EQ(cells(s, 20, 46, 10), "CSI:   155");  // 1.01 x 151 g + 0.05 x 49 mg = 154.96
    EXPECT_EQ(cells(s, 20, 58, 13), "H2O: 0.000 Gm");
    EXPECT_EQ(cells(s, 20, 73, 7), "  $0.00");
    // Command line with its hot letters lit.
    EXPECT_EQ(cells(s, 24, 2, 23), " A>dd  M>odify  L>ist  ");
    EXPECT_EQ(cells(s, 24, 25, 48), "C>omponents  F>at  R>atios  B>reakdown  U>nknown");
    for (int col : {3, 9, 18, 25, 38, 44, 53, 65}) EXPECT_EQ(s.attrAt(24, col), kBright) << col;
    EXPECT_EQ(s.attrAt(24, 4), kNormal);
    // Hint line centred on row 22.
    std::string hint = "<Ctrl>=Meal Analysis Menu        <\x11\xC4\xC4\xD9>=Toggle display options";
    EXPECT_EQ(cells(s, 22, 9, static_cast<int>(hint.size())), hint);
    EXPECT_FALSE(s.cursorVisible);
}

}  // namespace
}  // namespace dietrix::test
