#include "diet/data/food_index.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_items.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

// A whole number written with an optional sign and digits only; anything else is refused, so that a
// garbled index is reported rather than read as item 0.
bool parseWholeNumber(std::string_view text, long& out) {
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

// Entries of records, and at most one "vITEM" for each item number.
constexpr int kTokenCapacity = kIndexEntryCapacity + kIndexCapacity;

// "fd" as the programs write it: one entry a line, at most four digits with "-" or "v" or nothing
// before them. It is read at every save of the editor and every start of the diet program, so it
// is read in one pass here rather than split into items first; nothing when the text has any
// other form (commas, blanks, longer numbers, empty lines, too many entries), which the general
// reader reads or refuses with the same result.
std::optional<FoodIndex> parsePlainIndex(std::string_view content) {
    FoodIndex index;
    index.items.reserve(content.size() / 5 + 1);
    const char* p = content.data();
    const char* const end = p + content.size();
    int place = 0, tokens = 0;
    while (p != end) {
        const char mark = *p == '-' || *p == 'v' ? *p++ : '\0';
        int item = 0;
        const char* const digits = p;
        while (p != end && *p >= '0' && *p <= '9' && p - digits < 5)
            item = item * 10 + (*p++ - '0');
        if (p == digits || p - digits > 4) return std::nullopt;
        if (p != end && *p++ != '\n') return std::nullopt;
        if (++tokens > kTokenCapacity) return std::nullopt;
        if (mark == 'v') {
            index.voidTexts.push_back(item);
            continue;
        }
        ++place;
        if (mark == '-') {
            index.withdrawn.push_back({place, item});
        } else {
            index.items.push_back(item);
        }
    }
    return index;
}

// The counts of a parsed index checked, and its void marks put in order.
FoodIndex checkedIndex(FoodIndex& index) {
    if (index.entryCount() > kIndexEntryCapacity) {
        throw DataFileError(kIndexFileName, std::to_string(index.entryCount()) +
                                                " entries, more than the " +
                                                std::to_string(kIndexEntryCapacity) + " it holds");
    }
    if (index.count() > kIndexCapacity) {
        throw DataFileError(kIndexFileName,
                            std::to_string(index.count()) + " entries, more than the " +
                                std::to_string(kIndexCapacity) + " item numbers 0-" +
                                std::to_string(kMaxItemNumber));
    }
    if (!std::is_sorted(index.voidTexts.begin(), index.voidTexts.end()))
        std::sort(index.voidTexts.begin(), index.voidTexts.end());
    index.voidTexts.erase(std::unique(index.voidTexts.begin(), index.voidTexts.end()),
                          index.voidTexts.end());
    return std::move(index);
}

}  // namespace

FoodIndex parseFoodIndex(std::string_view content) {
    if (std::optional<FoodIndex> plain = parsePlainIndex(content)) return checkedIndex(*plain);
    const std::vector<std::string_view> entries = splitTextItemViews(content);
    if (static_cast<int>(entries.size()) > kTokenCapacity) {
        throw DataFileError(kIndexFileName, std::to_string(entries.size()) +
                                                " entries, more than the " +
                                                std::to_string(kTokenCapacity) + " it holds");
    }
    FoodIndex index;
    index.items.reserve(entries.size());
    int place = 0;  // of the entries of records
    for (size_t k = 0; k < entries.size(); ++k) {
        auto where = [k] { return "entry " + std::to_string(k + 1); };
        // "-ITEM": a record that is no longer in the base ("-0" too, so the sign is read here);
        // "vITEM": no record, the texts' lines of ITEM are void.
        const char mark = entries[k].empty() ? '\0' : entries[k][0];
        const bool withdrawn = mark == '-', voided = mark == 'v';
        const std::string_view number = withdrawn || voided ? entries[k].substr(1) : entries[k];
        long item = 0;
        if (!parseWholeNumber(number, item) || (withdrawn && number[0] == '+') ||
            (voided && (number[0] == '+' || number[0] == '-'))) {
            throw DataFileError(kIndexFileName, where() + " is not an item number: \"" +
                                                    std::string(entries[k]) + "\"");
        }
        if (item < 0 || item > kMaxItemNumber) {
            throw DataFileError(kIndexFileName, where() + ": item number " + std::to_string(item) +
                                                    " is outside 0-" +
                                                    std::to_string(kMaxItemNumber));
        }
        if (voided) {
            index.voidTexts.push_back(static_cast<int>(item));
            continue;
        }
        ++place;
        if (withdrawn) {
            index.withdrawn.push_back({place, static_cast<int>(item)});
        } else {
            index.items.push_back(static_cast<int>(item));
        }
    }
    return checkedIndex(index);
}

bool textLinesVoid(const FoodIndex& index, int item) {
    return !index.voidTexts.empty() &&
           std::binary_search(index.voidTexts.begin(), index.voidTexts.end(), item);
}

void voidTextLines(FoodIndex& index, int item) {
    auto at = std::lower_bound(index.voidTexts.begin(), index.voidTexts.end(), item);
    if (at == index.voidTexts.end() || *at != item) index.voidTexts.insert(at, item);
}

std::vector<int> entryPlaces(const FoodIndex& index) {
    std::vector<int> places;
    places.reserve(index.items.size());
    size_t w = 0;
    for (int place = 1; static_cast<int>(places.size()) < index.count(); ++place) {
        if (w < index.withdrawn.size() && index.withdrawn[w].place == place) {
            ++w;
            continue;
        }
        places.push_back(place);
    }
    return places;
}

std::string indexText(const FoodIndex& index) {
    std::string out;
    out.reserve(static_cast<size_t>(index.entryCount()) * 6);
    char digits[16];
    size_t w = 0, k = 0;
    for (int place = 1; place <= index.entryCount(); ++place) {
        int item = 0;
        if (w < index.withdrawn.size() && index.withdrawn[w].place == place) {
            out += '-';
            item = index.withdrawn[w++].item;
        } else if (k < index.items.size()) {
            item = index.items[k++];
        } else {
            break;  // withdrawn places beyond the entries: not written
        }
        const auto r = std::to_chars(digits, digits + sizeof digits, item);
        out.append(digits, r.ptr);
        out += '\n';
    }
    for (int item : index.voidTexts) {
        out += 'v';
        const auto r = std::to_chars(digits, digits + sizeof digits, item);
        out.append(digits, r.ptr);
        out += '\n';
    }
    return out;
}

FoodIndex loadFoodIndex(const std::filesystem::path& dir) {
    // The index is read when a program starts on the food data base: the moment to finish a
    // commit of the food files that was interrupted. It is read under the set's lock, as the
    // editor may write it over in place.
    std::string text;
    {
        const FileSetReadLock lock(dir, kFoodFileSet);
        text = readWholeFile(dir, kIndexFileName);
    }
    return parseFoodIndex(text);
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
