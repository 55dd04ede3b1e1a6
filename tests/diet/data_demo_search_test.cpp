// The food data base access on the installation's demo data (build/demo): the index and category
// tables load, and the name search finds foods the way a counsellor types them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>

#include "diet/data/categories.h"
#include "diet/data/food_search.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {
namespace {

std::filesystem::path demo() {
    return std::filesystem::path(DIETRIX_BUILD_DIR) / "demo";
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool lists(const SearchResults& r, int item) {
    return std::find(r.items.begin(), r.items.end(), item) != r.items.end();
}

// The first word after the first one with at least four letters, or "".
std::string laterWord(const std::string& name) {
    size_t at = name.find_first_of(" ,(/-");
    while (at != std::string::npos) {
        size_t start = name.find_first_not_of(" ,(/-", at);
        if (start == std::string::npos) break;
        size_t end = name.find_first_of(" ,()/-", start);
        std::string word = name.substr(start, end == std::string::npos ? end : end - start);
        if (word.size() >= 4 && std::isalpha(static_cast<unsigned char>(word[0]))) return word;
        at = end;
    }
    return "";
}

TEST(DemoData, IndexAndCategoriesLoad) {
    FoodDataBase db = loadFoodDataBase(demo());
    ASSERT_GT(db.index.count(), 100);
    ASSERT_LE(db.index.count(), kIndexCapacity);
    int categorised =
        std::accumulate(db.categories.foodCounts.begin(), db.categories.foodCounts.end(), 0);
    std::vector<int> items = db.index.items;
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    EXPECT_EQ(categorised, static_cast<int>(items.size()));
}

TEST(DemoData, SearchesFindFoodsByBeginningNameAndWord) {
    FoodDataBase db = loadFoodDataBase(demo());
    RecordFile file(demo(), kFoodFileName);
    int wordsTried = 0;
    for (int k = 1; k <= db.index.count(); k += 37) {
        int item = db.index.items[k - 1];
        if (findRecord(db.index, item) != k) continue;
        const std::string name = upperCased(trimmed(file.readFood(k).name));
        ASSERT_GE(name.size(), 3u) << "record " << k;

        // Three letters: the names that begin with them come first.
        SearchResults three = searchFoods(db.search, name.substr(0, 3));
        ASSERT_GT(three.count(), 0) << name;
        EXPECT_LE(three.count(), kMaxSearchResults);
        bool beginning = true;
        for (const std::string& source : three.lineSources) {
            const bool begins = upperCased(source.substr(0, 3)) == name.substr(0, 3);
            if (!begins) beginning = false;
            EXPECT_TRUE(beginning || !begins) << source << " after a name that does not begin so";
        }
        if (three.count() < kMaxSearchResults) {
            EXPECT_TRUE(lists(three, item)) << name;
        }

        // The full name as it stands in the list.
        SearchResults full = searchFoods(db.search, name);
        EXPECT_TRUE(lists(full, item)) << name;
        EXPECT_EQ(full.title.substr(0, std::min<size_t>(name.size(), 21)), name.substr(0, 21));

        // A word from inside the name.
        std::string word = laterWord(name);
        if (word.empty()) continue;
        ++wordsTried;
        SearchResults inside = searchFoods(db.search, word);
        if (inside.count() < kMaxSearchResults) {
            EXPECT_TRUE(lists(inside, item)) << word;
        }
    }
    EXPECT_GT(wordsTried, 0);
}

// What a counsellor types finds the food among the first ten: a word's beginning, the words of a
// name in any order, words separated by a comma, words only the whole description holds.
TEST(DemoData, EverydayFoodsAreAmongTheFirstTen) {
    struct Case {
        const char* entry;
        const char* food;
    };
    const Case cases[] = {
        {"ALM", "NUTS,ALMONDS"},
        {"ALMONDS", "NUTS,ALMONDS"},
        {"CHICKEN BREAST", "CHICKEN,BRLR,BREAST,RAW"},
        {"BREAST CHICKEN", "CHICKEN,BRLR,BREAST,RAW"},
        {"RICE,BROWN", "RICE,BROWN,LONG-GRAIN,RAW"},
        {"OATMEAL", "BREAD,OATMEAL"},
        {"SWEET POTATO", "SWEET POTATO,RAW,UNPREP"},
        {"EGG WHITE", "EGG,WHITE,RAW,FRESH"},
        {"SALMON", "FISH,SALMON,PINK,RAW"},
        {"ATLANTIC SALMON", "FISH,SALMON,FARMED,RAW"},  // "Atlantic" is in its description only
        {"ALL-PURPOSE FLOUR", "WHEAT FLOUR,WHT,UNENR"},
    };
    FoodDataBase db = loadFoodDataBase(demo());
    for (const Case& c : cases) {
        SearchResults r = searchFoods(db.search, c.entry);
        std::vector<std::string> first;
        for (int k = 0; k < std::min(10, r.count()); ++k)
            first.push_back(trimmed(r.lineSources[k].substr(0, 26)));
        EXPECT_NE(std::find(first.begin(), first.end(), c.food), first.end())
            << c.entry << " should list " << c.food;
    }
}

}  // namespace
}  // namespace dietrix::diet
