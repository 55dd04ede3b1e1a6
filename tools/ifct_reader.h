#pragma once
// The Indian Food Composition Tables 2017 as the comma-separated table of its compositions
// (one food per line, a header of "Name; code" columns, values in grams per 100 g edible portion,
// energy in kJ).
#include <filesystem>
#include <vector>

#include "tools/table_food.h"

namespace dietrix::tools {

// Values become the units of the value slots (mg, µg, kcal); the IFCT food groups are mapped onto
// the USDA ones (cereals and millets to cereal grains, grain legumes to legumes ...). The table has
// no household measures.
std::vector<TableFood> readIfctCompositions(const std::filesystem::path& csv);

}  // namespace dietrix::tools
