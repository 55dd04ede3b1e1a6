#pragma once
// `dietrix-data import-usda`: USDA Standard Reference foods made into the readable food source.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/food_source.h"
#include "tools/table_food.h"
#include "tools/usda_readers.h"

namespace dietrix::tools {

enum class TableRelease { Sr24Xml, SrLegacyAbbrev, Ifct2017 };

struct ImportOptions {
    int maxFoods = 0;  // 0: every food of the table, within the item numbers up to 9999
    int firstItem = 1;
    TableRelease release = TableRelease::Sr24Xml;
    // Foods that already have an item number (by NDB number), as an earlier import gave them:
    // they keep it, and the other foods follow after the largest of them.
    std::map<std::string, int> keptItems;
};

// What the data set keeps of a food beside its record: its table number, whole description and
// household measures.
struct FoodProvenance {
    std::string ndb;
    std::string description;
    std::vector<TableMeasure> measures;
};

struct ImportResult {
    std::vector<FoodRow> foods;              // in item number order
    std::vector<FoodProvenance> provenance;  // one per food, in the same order
    int kept = 0;                            // foods that kept an earlier item number
    int offered = 0;                         // foods the table holds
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
