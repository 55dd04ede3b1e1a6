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
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The file's lines from `dir`, or none when the file is absent.
std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir);
std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir);
// The text of the descriptions file, or nothing when it is absent.
std::optional<std::string> descriptionsText(const std::filesystem::path& dir);

}  // namespace dietrix::diet
