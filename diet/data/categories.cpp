#include "diet/data/categories.h"

#include <algorithm>
#include <cstdint>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_items.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

// Per record (from 1): whether it is the one that find record gives for its item number.
// A byte each rather than a bit: the lists over the whole base ask it of every record.
std::vector<char> reachableRecords(const FoodIndex& index) {
    std::vector<char> seen(kIndexCapacity, 0), reachable(index.items.size() + 1, 0);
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
    const std::vector<char> reachable = reachableRecords(index);
    int n = std::min(index.count(), static_cast<int>(records.size()));
    for (int k = 1; k <= n; ++k) {
        if (!reachable[k]) continue;
        int category = codeFromValue(decodeWord(records[k - 1].words[kSlotCategory]), kCategories);
        tables.categoryOfItem[index.items[k - 1]] = category;
        ++tables.foodCounts[category];
    }
    return tables;
}

namespace {

// The bytes of every record of the index, in one read; a food file with fewer records than the
// index is a DataFileError.
RecordBytes indexedRecords(RecordFile& file, const FoodIndex& index) {
    if (file.recordCount() < index.count()) {
        throw DataFileError(kFoodFileName,
                            std::to_string(index.count()) + " records expected (one per entry of " +
                                "\"fd\"), the file holds " + std::to_string(file.recordCount()));
    }
    RecordBytes bytes = file.readAllRecords();
    bytes.shrink(static_cast<size_t>(index.count()) * kRecordSize);
    return bytes;
}

CategoryTables categoryTablesOf(const FoodIndex& index, std::string_view bytes) {
    CategoryTables tables;
    const std::vector<char> reachable = reachableRecords(index);
    for (int k = 1; k <= index.count(); ++k) {
        if (!reachable[k]) continue;
        const size_t at = static_cast<size_t>(k - 1) * kRecordSize + 32 + 2 * kSlotCategory;
        const auto word = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
        const int category = codeOfWord(word, kCategories);
        tables.categoryOfItem[index.items[k - 1]] = category;
        ++tables.foodCounts[category];
    }
    return tables;
}

}  // namespace

CategoryTables loadCategoryTables(const std::filesystem::path& dir, const FoodIndex& index) {
    RecordFile file(dir, index);
    return categoryTablesOf(index, indexedRecords(file, index).view());
}

SearchResults categoryFoods(const CategoryTables& tables, const FoodIndex& index, int category,
                            const std::string& categoryName) {
    SearchResults results;
    const std::vector<char> reachable = reachableRecords(index);
    for (int k = 1; k <= index.count(); ++k) {
        int item = index.items[k - 1];
        if (reachable[k] && tables.categoryOfItem[item] == category) {
            results.items.push_back(item);
        }
    }
    results.title = resultListTitle(withoutTrailingBlanks(categoryName), results.count());
    return results;
}

std::vector<FoodMeasure> loadMeasuresByItem(const std::filesystem::path& dir,
                                            const FoodIndex& index) {
    std::vector<FoodMeasure> measures = loadMeasures(dir, index);
    const auto byItem = [](const FoodMeasure& a, const FoodMeasure& b) { return a.item < b.item; };
    if (std::is_sorted(measures.begin(), measures.end(), byItem)) return measures;  // as shipped
    std::stable_sort(measures.begin(), measures.end(), byItem);
    return measures;
}

std::vector<HouseholdMeasure> householdMeasures(const FoodDataBase& db, int item) {
    return householdMeasures(db.measures, item);
}

std::vector<HouseholdMeasure> householdMeasures(const std::vector<FoodMeasure>& byItem, int item) {
    std::vector<HouseholdMeasure> out;
    auto it = std::lower_bound(byItem.begin(), byItem.end(), item,
                               [](const FoodMeasure& m, int i) { return m.item < i; });
    for (; it != byItem.end() && it->item == item; ++it) {
        out.push_back({it->name, static_cast<float>(it->grams / it->amount), ""});
    }
    return out;
}

FoodDataBase loadFoodDataBase(const std::filesystem::path& dir) {
    FoodDataBase db;
    std::optional<std::string> descriptions;
    {
        // The texts are read under the lock too: a commit of the editor between the index and
        // them could give a food the lines of another.
        const FileSetReadLock lock(dir, kFoodFileSet);
        db.index = parseFoodIndex(readWholeFile(dir, kIndexFileName));
        {
            RecordFile file(dir, db.index);
            db.foodBytes = std::make_shared<const RecordBytes>(indexedRecords(file, db.index));
        }
        db.foodFile = std::make_shared<RecordFile>(kFoodFileName, db.foodBytes);
        // The allowance sets are read only by the screens that use them; a base without them
        // still lists and sorts its foods.
        if (std::filesystem::exists(dir / kAllowanceFileName))
            db.allowanceFile = std::make_shared<RecordFile>(dir, kAllowanceFileName);
        // The measures first: the memory their file's text took is free again for the tables
        // below.
        db.measures = loadMeasuresByItem(dir, db.index);
        descriptions = descriptionsText(dir);
    }
    const std::string_view bytes = db.foodBytes->view();
    db.categories = categoryTablesOf(db.index, bytes);
    db.search = buildSearchTable(db.index, bytes, std::move(descriptions));
    return db;
}

RecordFile& foodFileOf(const FoodDataBase& db) {
    if (!db.foodFile) throw DataFileError(kFoodFileName, "not opened with the index");
    return *db.foodFile;
}

RecordFile& allowanceFileOf(const FoodDataBase& db) {
    if (!db.allowanceFile) throw DataFileError(kAllowanceFileName, "file not found");
    return *db.allowanceFile;
}

std::optional<DecodedFood> readFood(const FoodDataBase& db, int item) {
    return readFood(foodFileOf(db), db.index, item);
}

void fillLineSources(SearchResults& results, const FoodDataBase& db) {
    fillLineSources(results, foodFileOf(db), db.index);
}

}  // namespace dietrix::diet
