#pragma once
// The index "fd": the item number of every food record, in record order. The record number of a
// food is the position of its item number in the index, once the entries of records that are no
// longer in the base are left out.
//
// The records are those of "demovals" and then those of the optional user food file "userfoods"
// (foods the data base editor added or changed), one entry of "fd" each. An entry "-ITEM" stands
// for a record that no reader lists: the food was deleted, or changed and its new record is in
// "userfoods". So a save of the editor writes the small user file and "fd", never "demovals".
//
// An entry "vITEM" is no record: it says that the lines of ITEM in "descriptions" and "measures"
// are void, as they belonged to a food that is gone; the food that holds ITEM, if any, has no
// lines there. A new food that takes the number of a deleted one is saved with such an entry
// instead of a rewrite of the 0.8 MB of texts. These entries come after the others.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::diet {

inline constexpr const char* kIndexFileName = "fd";
// Item numbers run 0-9999; the index holds at most one entry per item number.
constexpr int kMaxItemNumber = 9999;
constexpr int kIndexCapacity = kMaxItemNumber + 1;
// Entries of "fd", withdrawn ones included: the base's foods and as many records of "demovals"
// as the editor changed or deleted.
constexpr int kIndexEntryCapacity = 2 * kIndexCapacity;
// The food entry, the sort and the category lists accept item numbers up to the largest item
// number of the index, but never fewer than this, so that a small data base keeps its range.
constexpr int kSmallestItemRange = 2025;

// An entry of "fd" for a record that is no longer in the base: where it stands among the entries
// (from 1) and the item number it held.
struct WithdrawnEntry {
    int place = 0;
    int item = 0;
    bool operator==(const WithdrawnEntry&) const = default;
};

struct FoodIndex {
    std::vector<int> items;  // items[k - 1] is the item number of record k
    // The withdrawn entries, by place. Empty for a base as the data tool builds it.
    std::vector<WithdrawnEntry> withdrawn;
    // The item numbers whose lines in the texts are void, ascending, each once.
    std::vector<int> voidTexts;
    int count() const { return static_cast<int>(items.size()); }
    // Every entry of "fd": one per stored record of "demovals" and "userfoods".
    int entryCount() const { return count() + static_cast<int>(withdrawn.size()); }
};

// The place among the entries of "fd" (from 1) of every record k, places[k - 1]; the places of
// the stored records that the base holds, in order.
std::vector<int> entryPlaces(const FoodIndex& index);

// The text of "fd": one entry a line, a withdrawn one as "-ITEM", then "vITEM" for each number
// whose text lines are void.
std::string indexText(const FoodIndex& index);

// Whether the lines of `item` in "descriptions" and "measures" are void: no reader shows them, nor
// checks, dumps, builds or upgrades them. The one rule every reader of the texts goes by.
bool textLinesVoid(const FoodIndex& index, int item);

// Marks the lines of `item` void (once).
void voidTextLines(FoodIndex& index, int item);

// The largest item number the screens accept: the largest of the index, at least 2025.
int largestItemNumber(const FoodIndex& index);

// The largest number the food entry reads as an item number. A base within 2025 keeps 2025, so a
// larger number beeps as it always did; a base that reaches beyond 2025 uses the whole range to
// 9999, so that a number it lacks above its largest (the food with the largest number deleted, for
// one) is told as not in the data base like any other number it lacks.
int largestEnteredItemNumber(const FoodIndex& index);

// Parses the text of "fd": integers separated by line ends or commas, "-ITEM" for a withdrawn
// entry, "vITEM" for void text lines. An entry that is not a whole number, an item number outside
// 0-9999, more than 10000 item numbers or more than 20000 entries of records is a DataFileError
// for "fd".
FoodIndex parseFoodIndex(std::string_view content);

// Reads "fd" from `dir` (a missing file is a DataFileError).
FoodIndex loadFoodIndex(const std::filesystem::path& dir);

// The record number of the first entry equal to `item`, or 0 when the index does not hold it.
int findRecord(const FoodIndex& index, int item);

// The record number of every item number 0-9999 as findRecord gives it (0 where the index does not
// hold the item), for the lists, which would otherwise search the index once per food.
std::vector<int> recordNumbers(const FoodIndex& index);

// recordNumbers(index)[item], or 0 for an item number outside 0-9999.
inline int recordOf(const std::vector<int>& recordNumbers, int item) {
    return item >= 0 && item < static_cast<int>(recordNumbers.size()) ? recordNumbers[item] : 0;
}

}  // namespace dietrix::diet
