#pragma once
// The readable food source "foods.tsv": one food per line in record order, with its item number,
// name, six exchange values and the 64 values by value slot. The build makes "demovals" and the
// index "fd" from it; a dump of those two files gives it back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_record.h"

namespace dietrix::tools {

inline constexpr const char* kFoodSourceName = "foods.tsv";

struct FoodRow {
    int item = 0;
    diet::FoodRecord record;
};

// Column labels of the header line: 6 for the exchange groups and 64 for the value slots. Only
// their number matters to the reader; they are there for the person reading the file.
struct ColumnLabels {
    std::array<std::string, diet::kExchangeGroups> exchanges;
    std::array<std::string, diet::kValueSlots> slots;
};
ColumnLabels defaultColumnLabels();

// Reads the source. Everything wrong is a DataFileError naming `fileName` and the line: a value
// that is not a number, a name longer than 26 characters, an item number outside 0-9999 or twice,
// a portion code, category or source out of range.
std::vector<FoodRow> parseFoodSource(std::string_view content, const std::string& fileName);

// `comment` lines are written first, each behind "# ".
std::string writeFoodSource(const std::vector<FoodRow>& foods, const ColumnLabels& labels,
                            const std::vector<std::string>& comment);

// The "fd" text of the foods: one item number per line.
std::string indexText(const std::vector<FoodRow>& foods);

}  // namespace dietrix::tools
