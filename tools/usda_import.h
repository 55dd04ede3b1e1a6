#pragma once
// `dietrix-data import-usda`: USDA Standard Reference foods made into the readable food source.
#include <array>
#include <string>
#include <vector>

#include "tools/food_source.h"
#include "tools/table_food.h"
#include "tools/usda_readers.h"

namespace dietrix::tools {

enum class TableRelease { Sr24Xml, SrLegacyAbbrev, Ifct2017 };

struct ImportOptions {
    int maxFoods = 2025;
    int firstItem = 1;
    TableRelease release = TableRelease::Sr24Xml;
};

struct ImportResult {
    std::vector<FoodRow> foods;  // in item number order
    int offered = 0;             // foods the table holds
    int generic = 0;  // of the imported foods, those that are not brand or restaurant items
    std::array<int, 16> portionCodes{};  // imported foods per portion code
    std::vector<std::string> comment;    // provenance, written at the head of the source
};

// Brand-name and restaurant foods: fast foods, restaurant foods, and names that carry a brand in
// capitals ("KELLOGG'S"); names with no lower-case letter at all say nothing of a brand.
bool isBrandOrRestaurant(const TableFood& food);

// The food category (value slot 62) of a USDA food group: the groups in their USDA order, 1-25.
int categoryOfGroup(int usdaGroup);

// Chooses the foods (generic foods of every group first, in item numbers from `firstItem`, then
// brand-name and restaurant foods), their portions, names, categories and exchange estimates.
ImportResult importFoods(std::vector<TableFood> foods, const ImportOptions& options);

std::string foodSourceText(const ImportResult& result, const ColumnLabels& labels);

}  // namespace dietrix::tools
