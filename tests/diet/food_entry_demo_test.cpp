// The food entry on the installation's demo data, from the program selection menu on: foods by
// number with a meal code, by three letters and by full name, and a long result list. The foods
// expected are looked up in the demo files, so the tests follow the data set as it grows.
#include <gtest/gtest.h>

#include "diet/data/food_decode.h"
#include "diet/data/food_search.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

using test::cells;
using test::rowText;
using test::runKeys;

constexpr uint8_t kReverse = 0x70;

// "1" starts the diet program, [2] and diet analysis open the food entry.
const std::string kOpen = "122";

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += key;
    return keys;
}

// The diet line's item number, meal code and name as the window shows them from column 34.
std::string itemAndName(int item, char meal) {
    std::optional<diet::DecodedFood> food =
        diet::readFood(test::demoDir(), diet::loadFoodIndex(test::demoDir()), item);
    if (!food) return "no such food";
    return rightJustify(std::to_string(item), 4) + meal + " " + food->record.name.substr(0, 25);
}

diet::SearchResults search(const std::string& entry) {
    return diet::searchFoodsByName(test::demoDir(), diet::loadFoodIndex(test::demoDir()), entry);
}

TEST(FoodEntryDemo, ADayByNumberThreeLettersAndFullName) {
    const diet::SearchResults three = search("CHE");
    const diet::SearchResults full = search("ORANGE JUICE");
    ASSERT_GE(three.count(), 2);
    ASSERT_GE(full.count(), 2);
    const std::string keys = kOpen +
                             "656B<Enter><Enter>"                          // by number
                             "CHE<Enter><End>L3<Enter>"                    // the last CHE food
                             "ORANGE JUICE<Enter><Down>E<Right>8<Enter>";  // by full name
    HeadlessResult r = runKeys(keys);
    ASSERT_EQ(r.status, 0) << r.error;
    const Screen& s = r.screen;
    EXPECT_EQ(cells(s, 5, 29, 36), "   1 " + itemAndName(656, 'B'));
    EXPECT_EQ(cells(s, 5, 66, 6), " 1.000");
    EXPECT_EQ(cells(s, 6, 29, 36), "   2 " + itemAndName(three.items.back(), 'L'));
    EXPECT_EQ(cells(s, 6, 66, 6), " 3.000");
    EXPECT_EQ(cells(s, 7, 29, 36), "   3 " + itemAndName(full.items[1], 'E'));
    EXPECT_EQ(cells(s, 7, 66, 6), " 8.000");
    HeadlessResult menu = runKeys(keys + "<Esc>");
    EXPECT_EQ(cells(menu.screen, 1, 31, 17), "Untitled: 3 Foods");
    HeadlessResult leaving = runKeys(keys + "<Esc><Esc>");
    EXPECT_NE(test::rowText(leaving.screen, 25).find("Current diet not saved"), std::string::npos);
}

// A comma may be typed into the entry: it separates the words of the search, and the list's
// title says how many foods matched in all.
TEST(FoodEntryDemo, ACommaSeparatesTheWordsOfTheSearch) {
    const diet::SearchResults found = search("RICE,BROWN");
    ASSERT_GT(found.count(), 0);
    HeadlessResult r = runKeys(kOpen + "RICE,BROWN<Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_EQ(cells(r.screen, 5, 34, 32),
              rightJustify(std::to_string(found.items[0]), 4) + "  RICE,BROWN,LONG-GRAIN,RAW ");
    EXPECT_EQ(cells(r.screen, 22, 29, static_cast<int>(found.title.size())), found.title);
    EXPECT_EQ(found.title.rfind("RICE,BROWN (", 0), 0u) << found.title;
    // The highlighted food's whole description stands on the title row behind the title.
    const int at = 29 + static_cast<int>(found.title.size()) + 1;
    EXPECT_EQ(cells(r.screen, 22, at, 23), " Rice, brown, long-gra\xC4");  // cut at column 67
    HeadlessResult next = runKeys(kOpen + "RICE,BROWN<Enter><Down>");
    EXPECT_EQ(cells(next.screen, 22, at, 20), " Rice flour, brown \xC4");
}

// A banana is weighed by the medium banana of the measures file: the amount prompt opens on it,
// the chooser line shows it, and the diet keeps "MEDIUMS" of its grams.
TEST(FoodEntryDemo, AHouseholdMeasureIsTheDefaultUnitOfABanana) {
    const diet::SearchResults found = search("BANANAS,RAW");
    ASSERT_GT(found.count(), 0);
    HeadlessResult prompt = runKeys(kOpen + "BANANAS,RAW<Enter><Enter>");
    EXPECT_EQ(cells(prompt.screen, 22, 1, 9), "MEDIUMS: ");
    EXPECT_NE(rowText(prompt.screen, 24).find("1 medium (7\" to 7-7/8\" long) = 118 g"),
              std::string::npos)
        << rowText(prompt.screen, 24);
    HeadlessResult added = runKeys(kOpen + "BANANAS,RAW<Enter><Enter>2<Enter>");
    EXPECT_EQ(cells(added.screen, 5, 66, 14), " 2.000 MEDIUMS");
    EXPECT_EQ(added.beeps, 0);
}

// The shipped data base reaches beyond item 2025: its largest item number is accepted; one more
// (the number of a food added and deleted again) and 9999 are not in the data base.
TEST(FoodEntryDemo, ItemNumbersUpToTheLargestOfTheDataBase) {
    const int last = diet::largestItemNumber(diet::loadFoodIndex(test::demoDir()));
    ASSERT_GT(last, 2025);
    for (int item : {2026, last}) {
        std::optional<diet::DecodedFood> food =
            diet::readFood(test::demoDir(), diet::loadFoodIndex(test::demoDir()), item);
        ASSERT_TRUE(food) << item;
        HeadlessResult r = runKeys(kOpen + std::to_string(item) + "<Enter>");
        EXPECT_EQ(cells(r.screen, 2, 2, 31), "#" + rightJustify(std::to_string(item), 4) + "   " +
                                                 food->record.name.substr(0, 23))
            << item;
        EXPECT_EQ(r.beeps, 0);
    }
    for (int item : {last + 1, 9999}) {
        const std::string message =
            "Item " + std::to_string(item) + " is not in the food data base.";
        HeadlessResult beyond = runKeys(kOpen + std::to_string(item) + "<Enter>");
        EXPECT_EQ(beyond.beeps, 1);
        EXPECT_NE(rowText(beyond.screen, 12).find(message), std::string::npos) << item;
    }
    HeadlessResult tooLarge = runKeys(kOpen + "10000<Enter>");
    EXPECT_EQ(tooLarge.beeps, 1);
    EXPECT_EQ(rowText(tooLarge.screen, 12).find("not in the food"), std::string::npos);
}

// Down moves the highlight to line 9, then the entries scroll under it; End shows the last ten.
TEST(FoodEntryDemo, LongResultListScrollsUnderTheHighlight) {
    const int n = search("CHE").count();
    ASSERT_GT(n, 26) << "the demo data should list more than 26 CHE foods";
    auto number = [](int k) { return rightJustify(std::to_string(k), 4); };
    const std::string list = kOpen + "CHE<Enter>";
    HeadlessResult nine = runKeys(list + repeat("<Down>", 8));
    EXPECT_EQ(nine.screen.attrAt(13, 29), kReverse);
    EXPECT_EQ(cells(nine.screen, 5, 29, 4), number(1));
    HeadlessResult ten = runKeys(list + repeat("<Down>", 9));
    EXPECT_EQ(ten.screen.attrAt(13, 29), kReverse);
    EXPECT_EQ(cells(ten.screen, 13, 29, 4), number(10));
    EXPECT_EQ(cells(ten.screen, 5, 29, 4), number(2));
    HeadlessResult page = runKeys(list + "<PgDn>");
    EXPECT_EQ(cells(page.screen, 13, 29, 4), number(17));
    HeadlessResult end = runKeys(list + "<End>");
    EXPECT_EQ(cells(end.screen, 5, 29, 4), number(n - 9));
    EXPECT_EQ(cells(end.screen, 14, 29, 4), number(n));
    EXPECT_EQ(end.screen.attrAt(14, 29), kReverse);
    EXPECT_EQ(cells(end.screen, 15, 29, 51), std::string(51, ' '));
    // Up first scrolls the entries back, with the highlight staying on its line.
    HeadlessResult up = runKeys(list + "<End><Up>");
    EXPECT_EQ(cells(up.screen, 5, 29, 4), number(n - 10));
    EXPECT_EQ(cells(up.screen, 14, 29, 4), number(n - 1));
    EXPECT_EQ(up.screen.attrAt(14, 29), kReverse);
    HeadlessResult home = runKeys(list + "<End><Home>");
    EXPECT_EQ(cells(home.screen, 5, 29, 4), number(1));
    EXPECT_EQ(home.screen.attrAt(5, 29), kReverse);
    EXPECT_EQ(home.beeps, 0);
}

}  // namespace
}  // namespace dietrix
