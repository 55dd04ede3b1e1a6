#pragma once
// A new food from a stored recipe: the recipe's totals divided by its servings, its portion one
// serving. A value that any food of the recipe lacks is a partial total and is kept as no data
// (marked on the form) unless the counsellor types one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_area.h"
#include "dbedit/food_values.h"
#include "diet/data/categories.h"
#include "diet/data/diet_model.h"
#include "diet/data/stored_diet.h"

namespace dietrix::dbedit {

// The food of one serving of `recipe` (made for `servings`), named `name`, with item `item`,
// portion code 0 and source `source`.
FoodDraft foodFromRecipe(const diet::Diet& recipe, int servings, const std::string& name, int item,
                         int source);

// What rebuilding `recipe` reads of the food data base in `dir`: the index with the food file
// opened with it, and the household measures of the recipe's own foods. The search and category
// tables, and the measures of every other food, are left out: building them for the whole base
// is most of the cost and a recipe never looks at them.
diet::FoodDataBase recipeFoodBase(const std::filesystem::path& dir, const diet::StoredDiet& recipe);

// The measures text `content` with only the lines of `items` (sorted) and the first line kept;
// every other line is left empty, so that a fault in a kept line is still reported with its line
// number.
std::string measuresOfItems(std::string_view content, const std::vector<int>& items);

// The source code whose name says "recipe" (the source of a recipe calculation), else 0.
int recipeSource(const Tier2& config);

}  // namespace dietrix::dbedit
