#include "diet/data/categories.h"

#include <algorithm>

#include "common/errors.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

// Per record (from 1): whether it is the one that find record gives for its item number.
std::vector<bool> reachableRecords(const FoodIndex& index) {
    std::vector<bool> seen(kIndexCapacity, false), reachable(index.items.size() + 1, false);
    for (int k = 1; k <= index.count(); ++k) {
        int item = index.items[k - 1];
        reachable[k] = !seen[item];
        seen[item] = true;
    }
    return reachable;
}

std::string withoutTrailingBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

CategoryTables buildCategoryTables(const FoodIndex& index, const std::vector<FoodRecord>& records) {
    CategoryTables tables;
    std::vector<bool> reachable = reachableRecords(index);
    int n = std::min(index.count(), static_cast<int>(records.size()));
    for (int k = 1; k <= n; ++k) {
        if (!reachable[k]) continue;
        int category = codeFromValue(decodeWord(records[k - 1].words[kSlotCategory]), kCategories);
        tables.categoryOfItem[index.items[k - 1]] = category;
        ++tables.foodCounts[category];
    }
    return tables;
}

CategoryTables loadCategoryTables(const std::filesystem::path& dir, const FoodIndex& index) {
    RecordFile file(dir, kFoodFileName);
    if (file.recordCount() < index.count()) {
        throw DataFileError(kFoodFileName,
                            std::to_string(index.count()) + " records expected (one per entry of " +
                                "\"fd\"), the file holds " + std::to_string(file.recordCount()));
    }
    std::vector<FoodRecord> records;
    records.reserve(index.items.size());
    for (int k = 1; k <= index.count(); ++k) records.push_back(file.readFood(k));
    return buildCategoryTables(index, records);
}

SearchResults categoryFoods(const CategoryTables& tables, const FoodIndex& index, int category,
                            const std::string& categoryName) {
    SearchResults results;
    std::vector<bool> reachable = reachableRecords(index);
    for (int k = 1; k <= index.count(); ++k) {
        int item = index.items[k - 1];
        if (reachable[k] && tables.categoryOfItem[item] == category) {
            results.items.push_back(item);
        }
    }
    results.title = resultListTitle(withoutTrailingBlanks(categoryName), results.count());
    return results;
}

FoodDataBase loadFoodDataBase(const std::filesystem::path& dir) {
    FoodDataBase db;
    db.index = loadFoodIndex(dir);
    db.categories = loadCategoryTables(dir, db.index);
    return db;
}

}  // namespace dietrix::diet
