#pragma once
// Food counts per category and the category of every item number, filled from value slot 62 of
// every record when the index is loaded; the category browsing and the nutrient sort use them.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diet/data/food_decode.h"
#include "diet/data/food_index.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
#include "diet/data/search_results.h"
#include "diet/data/units.h"

namespace dietrix::diet {

constexpr int kNoCategory = -1;

struct CategoryTables {
    std::array<int, kCategories> foodCounts{};  // by category code 0-31
    // By item number 0-9999: the category code, or kNoCategory when the index does not hold it.
    std::vector<int> categoryOfItem = std::vector<int>(kIndexCapacity, kNoCategory);
};

// From the records of the food file in index order (records[k - 1] is record k). Only the first
// record of an item number that stands twice in the index counts; the later one cannot be reached.
CategoryTables buildCategoryTables(const FoodIndex& index, const std::vector<FoodRecord>& records);

// Reads every record of the index from "demovals" (the file is opened once); a food file with
// fewer records than the index is a DataFileError.
CategoryTables loadCategoryTables(const std::filesystem::path& dir, const FoodIndex& index);

// The foods of one category in record order, titled by the category name and the count. The list
// holds every food of the category.
SearchResults categoryFoods(const CategoryTables& tables, const FoodIndex& index, int category,
                            const std::string& categoryName);

// The index together with the category tables and what the name search looks at, as the diet
// program loads them at a first start.
struct FoodDataBase {
    FoodIndex index;
    CategoryTables categories;
    SearchTable search;
    std::vector<FoodMeasure> measures;  // the optional "measures" file, by item number
    // The records of the index, read with it under the food set's lock: the lists over the whole
    // data base take their foods from here instead of reading 1.6 MB again each time, and
    // `foodFile` reads its records from here too. So a running program goes on with the base it
    // loaded (records and index agree) whatever the editor commits meanwhile, in place or by
    // renames; one started later sees the new base.
    std::shared_ptr<const RecordBytes> foodBytes;
    std::shared_ptr<RecordFile> foodFile;
    // "rda3vals" as it was when the index was read, open for the whole run: the allowance sets'
    // editor commits by renaming a new file over the name, which leaves the open file whole.
    std::shared_ptr<RecordFile> allowanceFile;
};

// The base's open files. A base that was not loaded, or had no allowance file when it was, is a
// DataFileError naming the file.
RecordFile& foodFileOf(const FoodDataBase& db);
RecordFile& allowanceFileOf(const FoodDataBase& db);

// The food of `item` from the base's own food file; nothing when its index does not hold the item.
std::optional<DecodedFood> readFood(const FoodDataBase& db, int item);

// fillLineSources over the base's own food file.
void fillLineSources(SearchResults& results, const FoodDataBase& db);

// The household measures of `item`, in the order of the measures file; `byItem` sorted by item.
std::vector<HouseholdMeasure> householdMeasures(const std::vector<FoodMeasure>& byItem, int item);
std::vector<HouseholdMeasure> householdMeasures(const FoodDataBase& db, int item);

// The measures file of `dir` sorted by item number (empty without the file), without the void
// lines of `index`.
std::vector<FoodMeasure> loadMeasuresByItem(const std::filesystem::path& dir,
                                            const FoodIndex& index);

// Reads the index, opens the food and allowance files and builds the tables, all of one state of
// the base (no commit of the editor falls between the reads).
FoodDataBase loadFoodDataBase(const std::filesystem::path& dir);

}  // namespace dietrix::diet
