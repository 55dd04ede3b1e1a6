#include "dbedit/food_base.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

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

OpenFoodBase openFoodBase(const std::filesystem::path& dir) {
    OpenFoodBase base;
    {
        const FileSetReadLock lock(dir, diet::kFoodFileSet);
        auto index = readFileBoundedIfPresent(dir / diet::kIndexFileName, file_limit::kRecordFile,
                                              diet::kIndexFileName);
        if (!index) throw DataFileError(diet::kIndexFileName, "file not found");
        std::error_code ec;
        if (!std::filesystem::exists(dir / diet::kFoodFileName, ec))
            throw DataFileError(diet::kFoodFileName, "file not found");
        base.index = diet::parseFoodIndex(*index);
        base.file = std::make_shared<diet::RecordFile>(dir, diet::kFoodFileName);
    }
    if (base.file->recordCount() < base.index.count()) {
        throw DataFileError(diet::kFoodFileName,
                            std::to_string(base.index.count()) + " records expected, " +
                                std::to_string(base.file->recordCount()) + " found");
    }
    return base;
}

std::string OpenFoodBase::indexedBytes() const {
    std::string bytes = file->readAllRaw();
    bytes.resize(static_cast<size_t>(index.count()) * diet::kRecordSize);
    return bytes;
}

FoodBase wholeFoodBase(const OpenFoodBase& open) {
    FoodBase base;
    base.index = open.index;
    base.foodBytes = open.indexedBytes();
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
    out.reserve(index.items.size() * 6);
    char digits[16];
    for (int item : index.items) {
        const auto r = std::to_chars(digits, digits + sizeof digits, item);
        out.append(digits, r.ptr);
        out += '\n';
    }
    return out;
}

std::string renumberItemLines(std::string_view text, int from, int to) {
    const std::string key = std::to_string(from) + "\t";
    const std::string newKey = to > 0 ? std::to_string(to) + "\t" : std::string();
    std::string out;
    // Only the lines of `from` change: the text between them is copied as it stands.
    size_t copied = 0;
    auto lineAt = [&](size_t at) {
        out.append(text.substr(copied, at - copied));
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (to > 0) {
            out += newKey;
            out.append(text.substr(at + key.size(), next - at - key.size()));
        }
        copied = next;
        return next;
    };
    size_t at = 0;
    if (text.substr(0, key.size()) == key) at = lineAt(0);
    const std::string lineKey = "\n" + key;
    while (true) {
        const size_t found = text.find(lineKey, at > 0 ? at - 1 : 0);
        if (found == std::string_view::npos) break;
        if (out.capacity() == 0) out.reserve(text.size() + 16);
        at = lineAt(found + 1);
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

void commitFoodBase(const std::filesystem::path& dir, FoodBase base,
                    std::optional<Renumbering> renumbered) {
    FileSet set(dir, diet::kFoodFileSet);
    if (renumbered && renumbered->from != renumbered->to) {
        for (const char* name : {diet::kDescriptionsFileName, diet::kMeasuresFileName}) {
            auto text = readFileBoundedIfPresent(dir / name, file_limit::kTextFile, name);
            if (!text) continue;
            std::string changed = renumberItemLines(*text, renumbered->from, renumbered->to);
            if (changed != *text) set.add(name, std::move(changed), existingMode(dir / name));
        }
    }
    // The base is the caller's to give away (its copy, or moved in): 1.3 MB are not copied again.
    set.add(diet::kFoodFileName, std::move(base.foodBytes),
            existingMode(dir / diet::kFoodFileName));
    set.add(diet::kIndexFileName, indexText(base.index), existingMode(dir / diet::kIndexFileName));
    set.commit();
}

}  // namespace dietrix::dbedit
