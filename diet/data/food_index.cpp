#include "diet/data/food_index.h"

#include <algorithm>
#include <string>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_items.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

// A whole number written with an optional sign and digits only; anything else is refused, so that a
// garbled index is reported rather than read as item 0.
bool parseWholeNumber(const std::string& text, long& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text.size() - i > 9) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

FoodIndex parseFoodIndex(std::string_view content) {
    std::vector<std::string> entries = splitTextItems(content);
    if (static_cast<int>(entries.size()) > kIndexCapacity) {
        throw DataFileError(kIndexFileName,
                            std::to_string(entries.size()) + " entries, more than the " +
                                std::to_string(kIndexCapacity) + " item numbers 0-" +
                                std::to_string(kMaxItemNumber));
    }
    FoodIndex index;
    index.items.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string where = "entry " + std::to_string(k + 1);
        long item = 0;
        if (!parseWholeNumber(entries[k], item)) {
            throw DataFileError(kIndexFileName,
                                where + " is not an item number: \"" + entries[k] + "\"");
        }
        if (item < 0 || item > kMaxItemNumber) {
            throw DataFileError(kIndexFileName, where + ": item number " + std::to_string(item) +
                                                    " is outside 0-" +
                                                    std::to_string(kMaxItemNumber));
        }
        index.items.push_back(static_cast<int>(item));
    }
    return index;
}

FoodIndex loadFoodIndex(const std::filesystem::path& dir) {
    // The index is read when a program starts on the food data base: the moment to finish a
    // commit of the food files that was interrupted.
    recoverFileSet(dir, kFoodFileSet);
    return parseFoodIndex(readWholeFile(dir, kIndexFileName));
}

int largestItemNumber(const FoodIndex& index) {
    int largest = kSmallestItemRange;
    for (int item : index.items) largest = std::max(largest, item);
    return std::min(largest, kMaxItemNumber);
}

int largestEnteredItemNumber(const FoodIndex& index) {
    return largestItemNumber(index) > kSmallestItemRange ? kMaxItemNumber : kSmallestItemRange;
}

int findRecord(const FoodIndex& index, int item) {
    auto it = std::find(index.items.begin(), index.items.end(), item);
    return it == index.items.end() ? 0 : static_cast<int>(it - index.items.begin()) + 1;
}

std::vector<int> recordNumbers(const FoodIndex& index) {
    std::vector<int> records(kIndexCapacity, 0);
    for (int k = index.count(); k >= 1; --k) {  // backwards, so that the first entry wins
        const int item = index.items[k - 1];
        if (item >= 0 && item < kIndexCapacity) records[item] = k;
    }
    return records;
}

}  // namespace dietrix::diet
