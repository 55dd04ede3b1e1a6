// SR Legacy's ABBREV.txt and WEIGHT.txt: lines of fields separated by "^", text fields enclosed
// in "~", empty fields where there is no data.
#include <cstdlib>
#include <map>

#include "common/errors.h"
#include "tools/file_output.h"
#include "tools/table_text.h"
#include "tools/usda_readers.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

// ABBREV.txt columns (counted from 0) and the value slot each fills.
constexpr std::pair<int, int> kAbbrevColumns[] = {
    {2, 1},   {3, 3},   {4, 4},   {5, 6},   {7, 5},   {8, 7},   {9, 10},  {10, 14}, {11, 17},
    {12, 16}, {13, 15}, {14, 13}, {15, 12}, {16, 18}, {17, 19}, {18, 20}, {19, 21}, {20, 30},
    {21, 31}, {22, 32}, {23, 33}, {24, 34}, {25, 35}, {26, 36}, {30, 43}, {31, 37}, {32, 60},
    {33, 23}, {34, 24}, {35, 26}, {36, 25}, {37, 27}, {38, 28}, {39, 29}, {40, 39}, {41, 38},
    {43, 40}, {44, 9},  {45, 46}, {46, 47}, {47, 8},
};
constexpr int kAbbrevFields = 53;
constexpr int kWeightFields = 7;

std::vector<std::string> splitCarets(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t caret = line.find('^', start);
        std::string f(line.substr(
            start, caret == std::string_view::npos ? std::string_view::npos : caret - start));
        if (f.size() >= 2 && f.front() == '~' && f.back() == '~') f = f.substr(1, f.size() - 2);
        out.push_back(f);
        if (caret == std::string_view::npos) return out;
        start = caret + 1;
    }
}

bool parseValue(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

}  // namespace

std::vector<TableFood> readSrAbbrev(const fs::path& abbrev, const fs::path& weight) {
    const std::string abbrevName = abbrev.filename().string(),
                      weightName = weight.filename().string();
    std::map<std::string, std::vector<TableMeasure>> measures;
    forEachLine(readFileBytes(weight, weightName), [&](std::string_view line, int number) {
        if (line.empty()) return;
        std::vector<std::string> f = splitCarets(line);
        if (f.size() < 5 || static_cast<int>(f.size()) > kWeightFields) {
            failAtLine(weightName, number,
                       std::to_string(f.size()) + " fields, " + std::to_string(kWeightFields) +
                           " expected (NDB_No^Seq^Amount^Msre_Desc^Gm_Wgt...)");
        }
        TableMeasure m;
        if (!parseValue(f[2], m.amount) || !parseValue(f[4], m.grams)) {
            failAtLine(weightName, number, "amount or grams is not a number");
        }
        m.name = f[3];
        if (m.amount > 0 && m.grams > 0) measures[f[0]].push_back(m);
    });

    std::vector<TableFood> foods;
    forEachLine(readFileBytes(abbrev, abbrevName), [&](std::string_view line, int number) {
        if (line.empty()) return;
        std::vector<std::string> f = splitCarets(line);
        if (static_cast<int>(f.size()) != kAbbrevFields) {
            failAtLine(abbrevName, number,
                       std::to_string(f.size()) + " fields, " + std::to_string(kAbbrevFields) +
                           " expected");
        }
        TableFood food;
        food.ndb = f[0];
        food.name = f[1];
        for (auto [column, slot] : kAbbrevColumns) {
            double v = 0;
            const std::string& text = f[static_cast<size_t>(column)];
            if (text.empty()) continue;
            if (!parseValue(text, v)) {
                failAtLine(
                    abbrevName, number,
                    "field " + std::to_string(column + 1) + " \"" + text + "\" is not a number");
            }
            if (v >= 0) food.per100g[slot] = v;
        }
        food.group = usdaFoodGroup(food.ndb, food.name);
        if (auto it = measures.find(food.ndb); it != measures.end()) food.measures = it->second;
        foods.push_back(std::move(food));
    });
    if (foods.empty()) throw DataFileError(abbrevName, "holds no food");
    return foods;
}

}  // namespace dietrix::tools
