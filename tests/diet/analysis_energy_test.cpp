// The energy distribution screen (key B of the graphic analysis).
#include <gtest/gtest.h>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;
constexpr uint8_t kPro = 0xB0, kFat = 0xB1, kCho = 0xB2;

// The shading character of a column's bar on each of rows 4-23 (0 where the bar is blank).
std::vector<uint8_t> column(const Screen& s, int barCol) {
    std::vector<uint8_t> shades;
    for (int row = 4; row <= 23; ++row) shades.push_back(s.charAt(row, barCol));
    return shades;
}

std::vector<uint8_t> segments(std::initializer_list<std::pair<uint8_t, int>> parts) {
    std::vector<uint8_t> out;
    for (auto [shade, rows] : parts) out.insert(out.end(), rows, shade);
    return out;
}

HeadlessResult energyScreen(SlotValueList food, const std::string& more = "") {
    FixtureData data({{101, fixtureFood("SHARE FOOD", food)}},
                     fixtureAllowances("SHARE SET", {{3, 2000}, {9, 20}, {8, 300}}));
    data.displayList({1});
    return runKeys(enterFoods({"101"}) + "4B" + more, data.setup());
}

// 400 kcal: protein 15 %, fat 35 % (saturated 10, mono 5, poly 10), carbohydrate 50 %.
const SlotValueList kShares = {{3, 400},  {4, 15},    {5, 50},    {6, 15.56},
                               {9, 4.44}, {46, 2.22}, {47, 4.44}, {8, 100}};

TEST(EnergyDistribution, ComponentsColumns) {
    const Screen s = energyScreen(kShares).screen;
    // Labels the column ends at the middle row of each segment; the actual column from the
    // shares, the goal column from the goals 20, 30 and 50.
    EXPECT_EQ(column(s, 9), segments({{kPro, 3}, {kFat, 7}, {kCho, 10}}));
    EXPECT_EQ(column(s, 22), segments({{kPro, 4}, {kFat, 6}, {kCho, 10}}));
    EXPECT_EQ(cells(s, 5, 3, 17), " 15 % \xB0\xB0\xB0\xB0PRO\xB0\xB0\xB0\xB0");
    EXPECT_EQ(s.attrAt(5, 3), kReverse);
    EXPECT_EQ(s.attrAt(5, 13), kBright);
    EXPECT_EQ(cells(s, 10, 3, 5), " 35 %");
    EXPECT_EQ(cells(s, 18, 3, 5), " 50 %");
    EXPECT_EQ(cells(s, 18, 13, 3), "CHO");
    EXPECT_EQ(cells(s, 5, 34, 5), " 20 %");
    EXPECT_EQ(cells(s, 10, 26, 3), "FAT");
    EXPECT_EQ(cells(s, 10, 34, 5), " 30 %");
    // Frame, headings and the key line over the bottom edge.
    EXPECT_EQ(s.charAt(1, 40), 0xD1);
    EXPECT_EQ(s.charAt(12, 40), 0xB3);
    EXPECT_EQ(s.charAt(25, 40), 0xCF);
    EXPECT_EQ(cells(s, 2, 16, 10), "COMPONENTS");
    EXPECT_EQ(cells(s, 2, 55, 11), "FAT PROFILE");
    EXPECT_EQ(cells(s, 24, 11, 6), "Actual");
    EXPECT_EQ(cells(s, 24, 25, 4), "Goal");
    EXPECT_EQ(cells(s, 25, 18, 6), "P)rint");
    EXPECT_EQ(cells(s, 25, 55, 9), "\x11\xC4\xC4\xD9=Exit");
    EXPECT_EQ(s.attrAt(25, 18), kBright);
}

TEST(EnergyDistribution, FatColumnsAndTheirHeights) {
    struct Case {
        const char* what;
        SlotValueList food;
        int goalHeight, actualHeight;
    } cases[] = {
        // 30 % fat: g = 15 and a = 15, both columns start at row 9.
        {"fat 30 %", {{3, 400}, {4, 20}, {5, 50}, {6, 13.33}}, 15, 15},
        // 60 % fat: g = 10, a = 20: the actual column from row 4, the goal column from row 14.
        {"fat 60 %", {{3, 400}, {5, 40}, {6, 26.67}}, 10, 20},
        {"fat 35 %", kShares, 15, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Screen s = energyScreen(c.food).screen;
        const int g = c.goalHeight, a = c.actualHeight;
        EXPECT_EQ(cells(s, 23 - g, 65, 4), "Goal");
        EXPECT_EQ(s.attrAt(23 - g, 65), kReverse);
        EXPECT_EQ(cells(s, 23 - a, 51, 6), "Actual");
        EXPECT_EQ(s.charAt(24 - g, 66), kPro);  // POLY on top of the goal column
        EXPECT_EQ(s.charAt(23, 66), kCho);      // SAT down to row 23
        EXPECT_EQ(cells(s, 24, 73, 5), " 30 %");
        // CSI and P:S above the goal column.
        EXPECT_EQ(cells(s, 18 - g, 60, 13), "CSI actual = ");
        EXPECT_EQ(cells(s, 19 - g, 62, 11), "CSI goal = ");
        EXPECT_EQ(cells(s, 20 - g, 60, 13), "P:S actual = ");
        EXPECT_EQ(cells(s, 21 - g, 62, 11), "P:S goal = ");
    }
}

TEST(EnergyDistribution, FatProfileValues) {
    const Screen s = energyScreen(kShares).screen;
    // a = 18 rows from row 6 at 35 / 18 % per row: POLY 10 % on 5 rows, MONO 5 % on 3, SAT the
    // rest.
    std::vector<uint8_t> actual(2, ' ');
    auto rest = segments({{kPro, 5}, {kFat, 3}, {kCho, 10}});
    actual.insert(actual.end(), rest.begin(), rest.end());
    EXPECT_EQ(column(s, 48), actual);
    EXPECT_EQ(cells(s, 8, 42, 5), " 10 %");
    EXPECT_EQ(cells(s, 8, 52, 4), "POLY");
    EXPECT_EQ(cells(s, 12, 42, 5), "  5 %");
    EXPECT_EQ(cells(s, 24, 42, 5), " 35 %");
    EXPECT_EQ(cells(s, 3, 60, 19), "CSI actual =  9.484");  // 1.01 x 4.44 + 0.05 x 100
    EXPECT_EQ(cells(s, 4, 62, 17), "CSI goal = 35.200");    // 1.01 x 20 + 0.05 x 300
    EXPECT_EQ(cells(s, 5, 60, 19), "P:S actual =  1.000");
    EXPECT_EQ(cells(s, 6, 62, 17), "P:S goal =  1.000");
    EXPECT_EQ(s.attrAt(3, 60), kBright);
}

TEST(EnergyDistribution, MissingFatKinds) {
    // Saturated fat missing: it gets what poly and mono leave of the fat share, in blanks.
    SlotValueList noSat = {{3, 400}, {4, 15}, {5, 50}, {6, 15.56}, {9, -1}, {46, 2.22}, {47, 4.44}};
    const Screen s = energyScreen(noSat).screen;
    EXPECT_EQ(s.charAt(14, 50), ' ');
    EXPECT_EQ(s.charAt(23, 50), ' ');
    EXPECT_EQ(cells(s, 18, 42, 16), " No data for SAT");
    EXPECT_EQ(cells(s, 3, 60, 19), "CSI actual =    -  ");
    EXPECT_EQ(cells(s, 5, 60, 19), "P:S actual =    -  ");
    // All three missing: each gets its part of the fat share.
    SlotValueList noKinds = {{3, 400}, {4, 15}, {5, 50}, {6, 15.56}, {9, -1}, {46, -1}, {47, -1}};
    const Screen kinds = energyScreen(noKinds).screen;
    EXPECT_EQ(cells(kinds, 8, 42, 17), " No data for POLY");   // 12 % on 6 rows: 6-11
    EXPECT_EQ(cells(kinds, 14, 42, 17), " No data for MONO");  // 12 % on 6 rows: 12-17
    EXPECT_EQ(cells(kinds, 20, 42, 16), " No data for SAT");   // the rest: 18-23
    // Fat itself missing: nothing in the column but the remark, and no total.
    const Screen noFat = energyScreen({{3, 400}, {4, 15}, {5, 50}, {6, -1}}).screen;
    EXPECT_EQ(cells(noFat, 23, 42, 16), " No data for FAT");
    EXPECT_EQ(cells(noFat, 24, 42, 5), "     ");
    EXPECT_EQ(noFat.charAt(22, 50), ' ');
    // No fat at all.
    const Screen zero = energyScreen({{3, 400}, {4, 15}, {5, 50}, {6, 0}}).screen;
    EXPECT_EQ(cells(zero, 23, 51, 6), "No FAT");
    EXPECT_EQ(cells(zero, 22, 51, 6), "Actual");
    EXPECT_EQ(cells(zero, 24, 42, 5), "  0 %");
}

TEST(EnergyDistribution, KeysAndTheWayBack) {
    HeadlessResult shown = energyScreen(kShares);
    HeadlessResult again = energyScreen(kShares, "PZ<F2>");
    EXPECT_EQ(again.beeps, shown.beeps);  // any key draws it again, without a beep
    EXPECT_EQ(cells(again.screen, 2, 16, 10), "COMPONENTS");
    for (std::string key : {"<Enter>", "<Esc>"}) {
        const Screen back = energyScreen(kShares, key).screen;
        EXPECT_EQ(cells(back, 4, 3, 6), "Energy") << key;
        EXPECT_EQ(back.charAt(3, 1), 0xC7) << key;
    }
}

TEST(EnergyDistribution, AMealHasNoCsiGoal) {
    FixtureData data({{101, fixtureFood("EGG", kShares)}},
                     fixtureAllowances("SHARE SET", {{3, 2000}, {9, 20}, {8, 300}}));
    data.displayList({1});
    const Screen s = runKeys(enterFoods({"101B"}) + "4<Ctrl+B>B", data.setup()).screen;
    EXPECT_EQ(cells(s, 3, 60, 19), "CSI actual =  9.484");
    EXPECT_EQ(trimRight(cells(s, 4, 62, 17)), "");
    EXPECT_EQ(cells(s, 5, 60, 13), "P:S actual = ");
}

}  // namespace
}  // namespace dietrix::test
