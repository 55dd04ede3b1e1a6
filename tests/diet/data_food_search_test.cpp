// The name search, the result list lines and the category tables.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "data_fixtures.h"
#include "diet/data/categories.h"
#include "diet/data/food_index.h"
#include "diet/data/food_search.h"
#include "diet/data/search_results.h"

namespace dietrix::diet {
namespace {

using testing::makeFood;
using testing::TempDataDir;

const std::vector<std::string> kNames = {
    "HONEY",                  // 0
    "Honeydew melon, raw",    // 1
    "CEREAL,OATS,HONEY NUT",  // 2
    "BREAD,WHITE",            // 3
    "TEA,HERB,CHAMOMILE",     // 4
    "PHONEY BALONEY",         // 5: "HONEY" inside a word
    "CHEESE,SWISS",           // 6
    "SNACK (HONEY-ROASTED)",  // 7
    "CHEESE SPREAD",          // 8
};

TEST(NameSearch, MatchesEveryWordAtAWordStart) {
    struct Case {
        const char* entry;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"HON", {0, 1, 2, 7}},  // names that begin with the letters first, then word starts
        {"hon", {0, 1, 2, 7}},  // the entry is upper-cased
        {"NUT", {2}},
        {"HONEY", {0, 1, 2, 7}},  // beginnings first, then word starts by length, record order
        {"CHEESE", {6, 8}},
        {"SWISS", {6}},
        {"HERB,CHAM", {4}},   // a comma separates words
        {"OATS HONEY", {2}},  // in any order
        {"NUT,CEREAL", {2}},
        {"HONEY BREAD", {}},  // every word must be there
        {"ONEY", {}},         // not at the start of a word
        {"HO", {}},           // too short
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchFoodNames(kNames, c.entry), c.found) << c.entry;
    }
}

// Names that begin with the entry in record order; then other names, generic before brand,
// shorter first; then the foods only their description names.
TEST(NameSearch, RanksBeginningsThenNamesThenDescriptions) {
    const SearchTable foods = {
        {10, "RESTAURANT,OATMEAL", "", "", true, ""},
        {11, "OATMEAL COOKIES", "", "", false, ""},
        {12, "CEREALS,OATS,INST,DRY", "CEREALS, OATS, INSTANT, OATMEAL", "", false, ""},
        {13, "CEREALS,OATMEAL,CKD", "", "", false, ""},
        {14, "OATMEAL BREAD", "", "", false, ""},
        {15, "SNACK,OATMEAL BAR", "", "", false, ""},
        {16, "BRAND X,BITES", "BRAND X, OATMEAL BITES", "", true, ""},
        {17, "CEREALS,OATS,REG", "CEREALS, OATS, REGULAR, OATMEAL", "", false, ""},
    };
    int total = 0;
    EXPECT_EQ(rankFoods(foods, "OATMEAL", total), (std::vector<int>{1, 4, 5, 3, 0, 7, 2, 6}));
    EXPECT_EQ(total, 8);
    SearchResults r = searchFoods(foods, "oatmeal");
    EXPECT_EQ(r.items, (std::vector<int>{11, 14, 15, 13, 10, 17, 12, 16}));
    EXPECT_EQ(r.title, "OATMEAL ( 8)");
}

TEST(NameSearch, BrandFoodsByCategoryOrCapitalisedBrand) {
    EXPECT_TRUE(isBrandFood("", 21));  // fast foods
    EXPECT_TRUE(isBrandFood("", 25));  // restaurant foods
    EXPECT_TRUE(isBrandFood("Cereals ready-to-eat, KELLOGG'S ALL-BRAN", 8));
    EXPECT_FALSE(isBrandFood("Cereals ready-to-eat, bran flakes", 8));
    EXPECT_FALSE(isBrandFood("BUTTER,SALTED", 1));  // no lower case: says nothing
    EXPECT_FALSE(isBrandFood("Milk, 2% milkfat, with added vitamin A", 1));
}

TEST(NameSearch, ListsAtMost100FoodsAndTitlesAllThatMatched) {
    std::vector<std::string> names;
    for (int k = 0; k < 150; ++k) names.push_back(k % 2 ? "RAW APPLE" : "APPLE");
    std::vector<int> found = matchFoodNames(names, "APPLE");
    ASSERT_EQ(found.size(), 100u);
    // All 75 beginnings come first, then the first 25 word starts.
    EXPECT_EQ(found[74], 148);
    EXPECT_EQ(found[75], 1);
    EXPECT_EQ(found[99], 49);
    SearchTable table;
    for (const std::string& n : names) table.push_back({1, n, "", "", false, ""});
    EXPECT_EQ(searchFoods(table, "APPLE").title, "APPLE ( 150)");
}

TEST(NameSearch, SearchesTheFoodFileAndTitlesTheList) {
    TempDataDir dir;
    dir.writeFoods({{272, makeFood("HONEY", {{61, 5}})},
                    {30, makeFood("BREAD,WHITE", {})},
                    {548, makeFood("CEREAL,HONEY NUT", {{61, 7}})},
                    {272, makeFood("HONEY,DUPLICATE", {})}});  // unreachable through the index
    FoodIndex index = loadFoodIndex(dir.path());

    SearchResults r = searchFoodsByName(dir.path(), index, "honey");
    EXPECT_EQ(r.items, (std::vector<int>{272, 548}));
    EXPECT_EQ(r.title, "HONEY ( 2)");
    ASSERT_EQ(r.lineSources.size(), 2u);
    EXPECT_EQ(r.lineSources[1], "CEREAL,HONEY NUT          " + std::string("\x07\x00", 2));

    SearchResults none = searchFoodsByName(dir.path(), index, "MANGO");
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.title, "MANGO ( 0)");

    SearchResults longEntry =
        searchFoodsByName(dir.path(), index, "A VERY LONG ENTRY THAT GOES ON");
    EXPECT_EQ(longEntry.title, "A VERY LONG ENTRY THA ( 0)");
}

// A table loaded from the files finds brand foods from their category and description when a
// search ranks them: generic first, then brand, each shorter first.
TEST(NameSearch, LoadedTableRanksBrandFoodsAfterGenericOnes) {
    TempDataDir dir;
    dir.writeFoods({{1, makeFood("CRL,BRAN FLAKES,KELLOGG", {{62, 8}})},
                    {2, makeFood("CRL,BRAN FLAKES,STORE BRAND", {{62, 8}})},
                    {3, makeFood("FAST FD,BRAN MUFFIN", {{62, 21}})},
                    {4, makeFood("CRL,OAT BRAN", {{62, 8}})}});
    dir.write("descriptions", writeDescriptions({{1, "", "Cereals ready-to-eat, KELLOGG'S bran"},
                                                 {2, "", "Cereals ready-to-eat, bran flakes"},
                                                 {3, "", "Fast foods, muffin, bran"},
                                                 {4, "", "Cereals, oat bran"}}));
    const FoodIndex index = loadFoodIndex(dir.path());
    const SearchTable table = loadSearchTable(dir.path(), index);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_FALSE(table.brand(1));
    EXPECT_TRUE(table.brand(0));  // a word in capitals in a mixed-case description
    EXPECT_TRUE(table.brand(2));  // the fast foods category
    EXPECT_EQ(searchFoods(table, "BRAN").items, (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(descriptionOf(table, 3), "Fast foods, muffin, bran");
}

TEST(ResultList, LineTextShowsPositionItemNameAndPortion) {
    std::vector<std::string> portionNames(21);
    portionNames[5] = "1 TBSP";
    std::string source = lineSource(makeFood("HONEY", {{61, 5}}));
    EXPECT_EQ(resultLineText(3, 272, source, portionNames),
              "   3  272  HONEY" + std::string(21 + 5, ' ') + "1 TBSP");
    // A portion code out of range shows the name of code 0.
    portionNames[0] = "1 SERVING";
    EXPECT_EQ(resultLineText(100, 2025, lineSource(makeFood("X", {{61, 40}})), portionNames),
              " 100 2025  X" + std::string(25 + 5, ' ') + "1 SERVING");
}

TEST(ResultList, FillsLineSourcesFromTheFoodFile) {
    TempDataDir dir;
    dir.writeFoods({{1, makeFood("ONE", {{61, 2}})}, {2, makeFood("TWO", {{61, 3}})}});
    FoodIndex index = loadFoodIndex(dir.path());
    SearchResults r;
    r.items = {2, 1, 9};
    fillLineSources(r, dir.path(), index);
    ASSERT_EQ(r.lineSources.size(), 3u);
    EXPECT_EQ(r.lineSources[0].substr(0, 3), "TWO");
    EXPECT_EQ(r.lineSources[0][26], '\x03');
    EXPECT_EQ(r.lineSources[1].substr(0, 3), "ONE");
    EXPECT_EQ(r.lineSources[2], std::string(28, ' '));  // item 9 is not in the index
}

TEST(Categories, CountsFoodsAndKnowsTheCategoryOfEachItem) {
    TempDataDir dir;
    dir.writeFoods({{10, makeFood("MILK", {{62, 1}})},
                    {11, makeFood("CHEESE", {{62, 1}})},
                    {20, makeFood("APPLE", {{62, 9}})},
                    {21, makeFood("ODD", {{62, 40}})},          // out of range: category 0
                    {10, makeFood("MILK AGAIN", {{62, 9}})}});  // a later duplicate does not count
    FoodDataBase db = loadFoodDataBase(dir.path());
    EXPECT_EQ(db.index.count(), 5);
    EXPECT_EQ(db.categories.foodCounts[1], 2);
    EXPECT_EQ(db.categories.foodCounts[9], 1);
    EXPECT_EQ(db.categories.foodCounts[0], 1);
    EXPECT_EQ(db.categories.categoryOfItem[10], 1);
    EXPECT_EQ(db.categories.categoryOfItem[21], 0);
    EXPECT_EQ(db.categories.categoryOfItem[22], kNoCategory);

    SearchResults dairy = categoryFoods(db.categories, db.index, 1, "Dairy and Egg Products   ");
    EXPECT_EQ(dairy.items, (std::vector<int>{10, 11}));
    EXPECT_EQ(dairy.title, "Dairy and Egg Product ( 2)");
    SearchResults fruit = categoryFoods(db.categories, db.index, 9, "Fruits");
    EXPECT_EQ(fruit.items, (std::vector<int>{20}));
    EXPECT_EQ(fruit.title, "Fruits ( 1)");
}

TEST(Categories, AFoodFileShorterThanTheIndexIsReported) {
    TempDataDir dir;
    dir.writeFoods({{1, makeFood("ONE", {})}, {2, makeFood("TWO", {})}});
    dir.write("demovals", serialiseFoodRecord(makeFood("ONE", {})));
    try {
        loadFoodDataBase(dir.path());
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), "demovals");
        EXPECT_STREQ(e.what(),
                     "demovals: 2 records expected (one per entry of \"fd\"), the file holds 1");
    }
}

}  // namespace
}  // namespace dietrix::diet
