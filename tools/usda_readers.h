#pragma once
// Readers of the USDA Standard Reference in the two layouts people have.
#include <filesystem>
#include <vector>

#include "tools/table_food.h"

namespace dietrix::tools {

// The per-food XML files of SR24 (NNNNN.xml, as unpacked from usda_sr24.jar): one <food> element
// with <measure> and <nutrient> elements. Vitamin A in retinol activity equivalents is computed
// from retinol and the carotenoids, vitamin D converted from IU to micrograms.
std::vector<TableFood> readSr24Xml(const std::filesystem::path& dir);

// SR Legacy's abbreviated table ABBREV.txt with the household measures of WEIGHT.txt (fields
// separated by "^", text fields in "~").
std::vector<TableFood> readSrAbbrev(const std::filesystem::path& abbrev,
                                    const std::filesystem::path& weight);

// The USDA food group of a food: the first two digits of its NDB number where they name a group,
// otherwise guessed from the first word of the name; 0 when neither says.
int usdaFoodGroup(const std::string& ndb, const std::string& name);

}  // namespace dietrix::tools
