#pragma once
// The lines of the sort listing: column headings and one line per food.
#include <string>

#include "common/common_area.h"
#include "diet/data/diet_model.h"
#include "sort/scope_foods.h"
#include "sort/sort_table.h"

namespace dietrix::sort {

// The start of the column heading line of a food listing.
inline constexpr const char* kFoodColumns = "      Item            Food Name          ";
inline constexpr const char* kServingColumns = "Serving  Portion     ";

// 6 blanks, the item number in 4 places, a blank, the meal letter, 2 blanks, the 26-character
// name and 2 blanks: 42 characters.
std::string foodLineStart(const FoodValues& food);

// The serving as a listing number, 2 blanks and the 14-character portion text.
std::string servingAndPortion(const FoodValues& food);

// A diet food's share of the diet total: "p" rounded per cent when the value is not negative and
// the total above 0, "0" when both are 0, "-" otherwise.
std::string sharePercent(double key, double total);

// The line of one sorted food. `diet` gives the totals of the share column (current diet only).
std::string sortListingLine(const FoodValues& food, const SortEntry& entry,
                            const SortChoice& choice, Scope scope, const Tier1& names,
                            const diet::Diet& diet);

// The column heading line; in the ratio mode the member columns start at columns 52 and 66.
std::string sortColumnHeading(const SortChoice& choice, const Tier1& names);

// The text padded with blanks so that the next character falls at column `col` (from 1); a text
// already past it is cut there.
void tabTo(std::string& line, int col);

}  // namespace dietrix::sort
