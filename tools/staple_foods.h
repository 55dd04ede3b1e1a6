#pragma once
// The everyday foods a counselling practice needs in any food data base, by the start of their
// USDA description; the importer takes them before the other foods of their group.
#include <string>

namespace dietrix::tools {

bool isStapleFood(const std::string& usdaDescription);

}  // namespace dietrix::tools
