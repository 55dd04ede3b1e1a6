#include "dbedit/food_base.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"

namespace dietrix::dbedit {

namespace {

mode_t existingMode(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return st.st_mode & 0777;
    return 0644;
}

}  // namespace

diet::FoodRecord FoodBase::record(int k) const {
    return diet::parseFoodRecord(std::string_view(foodBytes).substr(
        static_cast<size_t>(k - 1) * diet::kRecordSize, diet::kRecordSize));
}

FoodBase readFoodBase(const std::filesystem::path& dir) {
    auto files = readFileSet(dir, diet::kFoodFileSet, {diet::kIndexFileName, diet::kFoodFileName},
                             file_limit::kRecordFile);
    if (!files[0]) throw DataFileError(diet::kIndexFileName, "file not found");
    if (!files[1]) throw DataFileError(diet::kFoodFileName, "file not found");
    FoodBase base;
    base.index = diet::parseFoodIndex(*files[0]);
    base.foodBytes = std::move(*files[1]);
    if (base.recordCount() < base.index.count()) {
        throw DataFileError(diet::kFoodFileName, std::to_string(base.index.count()) +
                                                     " records expected, " +
                                                     std::to_string(base.recordCount()) + " found");
    }
    // Bytes past the last record the index names are never read by anyone; the editor's file
    // holds exactly the records of the index.
    base.foodBytes.resize(static_cast<size_t>(base.index.count()) * diet::kRecordSize);
    return base;
}

int lowestFreeItem(const diet::FoodIndex& index) {
    std::vector<bool> taken(diet::kIndexCapacity, false);
    for (int item : index.items) {
        if (item >= 0 && item < diet::kIndexCapacity) taken[static_cast<size_t>(item)] = true;
    }
    for (int item = 1; item <= diet::kMaxItemNumber; ++item) {
        if (!taken[static_cast<size_t>(item)]) return item;
    }
    return 0;
}

void addFood(FoodBase& base, int item, const diet::FoodRecord& record) {
    base.index.items.push_back(item);
    base.foodBytes += diet::serialiseFoodRecord(record);
}

void replaceFood(FoodBase& base, int recordNumber, int item, const diet::FoodRecord& record) {
    base.index.items[static_cast<size_t>(recordNumber - 1)] = item;
    base.foodBytes.replace(static_cast<size_t>(recordNumber - 1) * diet::kRecordSize,
                           diet::kRecordSize, diet::serialiseFoodRecord(record));
}

void removeFood(FoodBase& base, int recordNumber) {
    base.index.items.erase(base.index.items.begin() + (recordNumber - 1));
    base.foodBytes.erase(static_cast<size_t>(recordNumber - 1) * diet::kRecordSize,
                         diet::kRecordSize);
}

std::string indexText(const diet::FoodIndex& index) {
    std::string out;
    for (int item : index.items) out += std::to_string(item) + "\n";
    return out;
}

std::string renumberItemLines(std::string_view text, int from, int to) {
    std::string out;
    const std::string key = std::to_string(from) + "\t";
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(at, next - at);
        if (line.substr(0, key.size()) == key) {
            if (to > 0) out += std::to_string(to) + "\t" + std::string(line.substr(key.size()));
        } else {
            out += line;
        }
        at = next;
    }
    return out;
}

void commitFoodBase(const std::filesystem::path& dir, const FoodBase& base,
                    std::optional<Renumbering> renumbered) {
    FileSet set(dir, diet::kFoodFileSet);
    if (renumbered && renumbered->from != renumbered->to) {
        for (const char* name : {diet::kDescriptionsFileName, diet::kMeasuresFileName}) {
            auto text = readFileBoundedIfPresent(dir / name, file_limit::kTextFile, name);
            if (!text) continue;
            std::string changed = renumberItemLines(*text, renumbered->from, renumbered->to);
            if (changed != *text) set.add(name, changed, existingMode(dir / name));
        }
    }
    set.add(diet::kFoodFileName, base.foodBytes, existingMode(dir / diet::kFoodFileName));
    set.add(diet::kIndexFileName, indexText(base.index), existingMode(dir / diet::kIndexFileName));
    set.commit();
}

}  // namespace dietrix::dbedit
