#pragma once
// The optional text files beside the food file: "descriptions" (the whole description of every
// food) and "measures" (its household measures). Either may be absent; a data directory without
// them searches by name alone and offers the standard units only.
//
// descriptions, version 1: a first line "# dietrix descriptions 1", further lines beginning
// with "#" are comments, then one food a line: item number, tab, the food table's number (the
// USDA NDB number, or empty), tab, the description.
// measures, version 1: a first line "# dietrix measures 1", comments, then one measure a line:
// item number, tab, amount, tab, grams of that amount, tab, the measure ("medium (7\" long)").
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_index.h"

namespace dietrix::diet {

inline constexpr const char* kDescriptionsFileName = "descriptions";
inline constexpr const char* kMeasuresFileName = "measures";
inline constexpr const char* kDescriptionsHeader = "# dietrix descriptions 1";
inline constexpr const char* kMeasuresHeader = "# dietrix measures 1";

struct FoodDescription {
    int item = 0;
    std::string tableNumber;  // "09040"
    std::string text;         // "Bananas, raw"
};

struct FoodMeasure {
    int item = 0;
    double amount = 1;
    double grams = 0;  // of `amount`
    std::string name;  // "medium (7\" to 7-7/8\" long)"
};

// Each parser refuses (DataFileError naming `fileName` and the line) another first line, an item
// number outside 0-9999, a line with too few fields, a non-positive amount or weight.
std::vector<FoodDescription> parseDescriptions(std::string_view content,
                                               const std::string& fileName);
// A line of the descriptions file as it stands in the file's text (checked as parseDescriptions
// checks it), for the search table, which keeps no string per food.
struct DescriptionLine {
    int item = 0;
    std::string_view text;
};
std::vector<DescriptionLine> scanDescriptions(std::string_view content,
                                              const std::string& fileName);
std::vector<FoodMeasure> parseMeasures(std::string_view content, const std::string& fileName);

std::string writeDescriptions(const std::vector<FoodDescription>& descriptions);
std::string writeMeasures(const std::vector<FoodMeasure>& measures);

// The file's lines from `dir`, or none when the file is absent. These read every line: they are
// for a food source's texts; a data directory's are read with its index, below.
std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir);
std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir);
// The text of the descriptions file, or nothing when it is absent. Its void lines are still in
// it: the search table leaves them out as it is built with the index.
std::optional<std::string> descriptionsText(const std::filesystem::path& dir);

// Lines of a data directory's texts with the void ones of its index left out (textLinesVoid).
template <typename Line>
void dropVoidLines(std::vector<Line>& lines, const FoodIndex& index) {
    if (index.voidTexts.empty()) return;
    std::erase_if(lines, [&](const Line& l) { return textLinesVoid(index, l.item); });
}
std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir,
                                              const FoodIndex& index);
std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir, const FoodIndex& index);

// The text of a "descriptions" or "measures" file with only the lines of the item numbers for
// which `keep` holds; the first line, comments and lines that begin with no item number and a tab
// stay as they are (for the check to report).
std::string keptItemLines(std::string_view text, const std::function<bool(int)>& keep);
// The text without the void lines of `index`.
std::string withoutVoidLines(std::string_view text, const FoodIndex& index);

}  // namespace dietrix::diet
