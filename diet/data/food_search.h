#pragma once
// The search of the food data base by name. The entry is compared upper-cased with the upper-cased
// food names: exactly three characters find the names that begin with them; four or more find the
// names that begin with the entry, then the names that hold it at the start of a later word. At
// most 100 foods are listed, in record order within each of the two groups.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_index.h"
#include "diet/data/search_results.h"

namespace dietrix::diet {

std::string upperCased(std::string_view text);

// Positions (0-based) of the names that match `entry`, in the order of the list; `names` are in
// record order. Entries shorter than three characters match nothing.
std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry);

// Searches "demovals" in `dir` (opened once for the whole search). The result holds the item
// numbers, their line sources and the title: the first 21 characters of the upper-cased entry,
// " (", the count, ")". Records that the index cannot reach (a later duplicate item number) are
// not listed.
SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry);

}  // namespace dietrix::diet
