#pragma once
// The list of foods that a search or a category produced, and the text of its lines.
#include <filesystem>
#include <string>
#include <vector>

#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

constexpr int kMaxSearchResults = 100;
constexpr int kLineSourceLength = kNameLength + 2;

struct SearchResults {
    std::vector<int> items;                // item numbers of list positions 1 to count
    std::vector<std::string> lineSources;  // per position: 26-byte name + the raw word of slot 61
    std::string title;
    int highlight = 1;  // list position, 1 to count

    int count() const { return static_cast<int>(items.size()); }
};

// The 26-byte name followed by the two raw bytes of value slot 61 (the portion code word).
std::string lineSource(const FoodRecord& record);

// Fills the line sources of every listed food, opening the food file once for the whole list.
// An item that the index does not hold gets a blank line source.
void fillLineSources(SearchResults& results, const std::filesystem::path& dir,
                     const FoodIndex& index);
// The same from a food file already open (the one the index was read with).
void fillLineSources(SearchResults& results, RecordFile& file, const FoodIndex& index);

// A list line as drawn from column 29: the list position right-justified in 4 places, a blank,
// the item number in 4 places, two blanks, the 26 characters of the name, five blanks and the
// portion name of the portion code held in the line source.
std::string resultLineText(int position, int item, const std::string& lineSource,
                           const std::vector<std::string>& portionNames);

// Title of a result list: the first 21 characters of `what`, " (", the count as a number text
// (with its leading blank) and ")".
std::string resultListTitle(const std::string& what, int count);

}  // namespace dietrix::diet
