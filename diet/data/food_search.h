#pragma once
// The search of the food data base by any words. An entry of three or more characters finds the
// foods whose name, or whose whole description (the optional "descriptions" file), has every
// word of the entry at the start of one of its words, in any order; commas and other
// punctuation separate words. The list is ranked:
//   1. names that begin with the entry as typed, in record order;
//   2. other names with every word at a word start: generic foods before brand-name and
//      restaurant foods, then shorter names, then record order;
//   3. foods found only through their description, ordered the same way.
// At most 100 foods are listed; the title says how many matched in all.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_index.h"
#include "diet/data/food_texts.h"
#include "diet/data/search_results.h"

namespace dietrix::diet {

std::string upperCased(std::string_view text);

// A brand-name or restaurant food: the Fast Foods and Restaurant Foods categories, and a
// description in upper and lower case that carries a brand in capitals ("KELLOGG'S").
bool isBrandFood(std::string_view description, int category);

// What the search looks at of one food, upper-cased.
struct SearchableFood {
    int item = 0;
    std::string name;         // without its padding
    std::string description;  // upper-cased; empty without the descriptions file
    std::string wholeText;    // the description as written
    bool brand = false;
    std::string lineSource;  // as the result list shows it
};

// The foods of the index that find record reaches, in record order.
using SearchTable = std::vector<SearchableFood>;

// The whole description of `item`, or "" when the table has none.
std::string descriptionOf(const SearchTable& table, int item);

// From the bytes of the food file (record k at (k - 1) x 160) and the descriptions.
SearchTable buildSearchTable(const FoodIndex& index, std::string_view foodFileBytes,
                             const std::vector<FoodDescription>& descriptions);

// Reads "demovals" and the optional "descriptions" of `dir`.
SearchTable loadSearchTable(const std::filesystem::path& dir, const FoodIndex& index);

// The matching positions of `foods` in list order (at most 100) and in `total` how many matched.
std::vector<int> rankFoods(const SearchTable& foods, std::string_view entry, int& total);

// The result list of the entry, titled by the first 21 characters of the upper-cased entry and
// the number of foods that matched.
SearchResults searchFoods(const SearchTable& foods, std::string_view entry);

// The same from the files of `dir`, for callers that hold no table.
SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry);

// Positions of `names` (record order, all generic, no descriptions) that match `entry`.
std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry);

}  // namespace dietrix::diet
