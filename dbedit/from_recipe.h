#pragma once
// A new food from a stored recipe: the recipe's totals divided by its servings, its portion one
// serving. A value that any food of the recipe lacks is a partial total and is kept as no data
// (marked on the form) unless the counsellor types one.
#include <optional>
#include <string>
#include <vector>

#include "common/common_area.h"
#include "dbedit/food_values.h"
#include "diet/data/diet_model.h"

namespace dietrix::dbedit {

// The food of one serving of `recipe` (made for `servings`), named `name`, with item `item`,
// portion code 0 and source `source`.
FoodDraft foodFromRecipe(const diet::Diet& recipe, int servings, const std::string& name, int item,
                         int source);

// The source code whose name says "recipe" (the source of a recipe calculation), else 0.
int recipeSource(const Tier2& config);

}  // namespace dietrix::dbedit
