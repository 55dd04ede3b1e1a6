// The food entry on the installation's demo data, from the program selection menu on: foods by
// number with a meal code, by three letters and by full name, and a long result list.
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

using test::cells;
using test::runKeys;

constexpr uint8_t kReverse = 0x70;

// "1" starts the diet program, [2] and diet analysis open the food entry.
const std::string kOpen = "122";

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += key;
    return keys;
}

TEST(FoodEntryDemo, ADayByNumberThreeLettersAndFullName) {
    const std::string keys = kOpen +
                             "656B<Enter><Enter>"                  // orange juice, by number
                             "CHE<Enter><End>L3<Enter>"            // the last of the CHE foods
                             "ORANGE JUICE<Enter><Down>E<Right>8<Enter>";  // by full name
    HeadlessResult r = runKeys(keys);
    ASSERT_EQ(r.status, 0) << r.error;
    const Screen& s = r.screen;
    EXPECT_EQ(cells(s, 5, 29, 37), "   1  656B ORANGE JUICE,RAW          ");
    EXPECT_EQ(cells(s, 5, 66, 12), " 1.000 CUP  ");
    EXPECT_EQ(cells(s, 6, 29, 37), "   2 1650L CHEWING GUM,SUGARLESS     ");
    EXPECT_EQ(cells(s, 6, 66, 14), " 3.000 PIECES ");
    EXPECT_EQ(cells(s, 7, 29, 37), "   3  709E ORANGE JUICE DRINK        ");
    // One place right of CUP in the volume chooser is QUART.
    EXPECT_EQ(cells(s, 7, 66, 14), " 8.000 QUARTS ");
    HeadlessResult menu = runKeys(keys + "<Esc>");
    EXPECT_EQ(cells(menu.screen, 1, 31, 17), "Untitled: 3 Foods");
    HeadlessResult leaving = runKeys(keys + "<Esc><Esc>");
    EXPECT_NE(test::rowText(leaving.screen, 25).find("Current diet not saved"), std::string::npos);
}

// Down moves the highlight to line 9, then the entries scroll under it; End shows the last ten.
TEST(FoodEntryDemo, LongResultListScrollsUnderTheHighlight) {
    const std::string list = kOpen + "CHE<Enter>";
    HeadlessResult nine = runKeys(list + repeat("<Down>", 8));
    EXPECT_EQ(nine.screen.attrAt(13, 29), kReverse);
    EXPECT_EQ(cells(nine.screen, 5, 29, 4), "   1");
    HeadlessResult ten = runKeys(list + repeat("<Down>", 9));
    EXPECT_EQ(ten.screen.attrAt(13, 29), kReverse);
    EXPECT_EQ(cells(ten.screen, 13, 29, 4), "  10");
    EXPECT_EQ(cells(ten.screen, 5, 29, 4), "   2");
    HeadlessResult page = runKeys(list + "<PgDn>");
    EXPECT_EQ(cells(page.screen, 13, 29, 4), "  17");
    HeadlessResult end = runKeys(list + "<End>");
    EXPECT_EQ(cells(end.screen, 5, 29, 4), "  53");
    EXPECT_EQ(cells(end.screen, 14, 29, 4), "  62");
    EXPECT_EQ(end.screen.attrAt(14, 29), kReverse);
    EXPECT_EQ(cells(end.screen, 15, 29, 51), std::string(51, ' '));
    // Up first scrolls the entries back, with the highlight staying on its line.
    HeadlessResult up = runKeys(list + "<End><Up>");
    EXPECT_EQ(cells(up.screen, 5, 29, 4), "  52");
    EXPECT_EQ(cells(up.screen, 14, 29, 4), "  61");
    EXPECT_EQ(up.screen.attrAt(14, 29), kReverse);
    HeadlessResult home = runKeys(list + "<End><Home>");
    EXPECT_EQ(cells(home.screen, 5, 29, 4), "   1");
    EXPECT_EQ(home.screen.attrAt(5, 29), kReverse);
    EXPECT_EQ(home.beeps, 0);
}

}  // namespace
}  // namespace dietrix
