#include "tools/food_source.h"

#include <map>
#include <stdexcept>

#include "common/errors.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_index.h"
#include "tools/record_checks.h"
#include "tools/table_text.h"
#include "tools/value_text.h"

namespace dietrix::tools {

namespace {

constexpr int kFixedColumns = 2;  // item, name
constexpr int kColumns = kFixedColumns + diet::kExchangeGroups + diet::kValueSlots;

}  // namespace

ColumnLabels defaultColumnLabels() {
    ColumnLabels labels;
    for (int g = 0; g < diet::kExchangeGroups; ++g)
        labels.exchanges[g] = "exchange " + std::to_string(g + 1);
    for (int s = 0; s < diet::kValueSlots; ++s) labels.slots[s] = "slot " + std::to_string(s);
    labels.slots[diet::kSlotPortionCode] = "portion code";
    labels.slots[diet::kSlotCategory] = "category";
    labels.slots[diet::kSlotSource] = "source";
    return labels;
}

std::vector<FoodRow> parseFoodSource(std::string_view content, const std::string& fileName) {
    Table table = parseTable(content, fileName, {"item", "name"});
    if (table.header.size() != static_cast<size_t>(kColumns)) {
        throw DataFileError(fileName, "the header line has " + std::to_string(table.header.size()) +
                                          " columns, " + std::to_string(kColumns) +
                                          " expected (item, name, 6 exchanges, 64 values)");
    }
    std::vector<FoodRow> foods;
    std::map<int, int> lineOfItem;
    for (const TableLine& line : table.rows) {
        const auto& f = line.fields;
        FoodRow row;
        try {
            size_t used = 0;
            row.item = std::stoi(f[0], &used);
            if (used != f[0].size()) throw std::invalid_argument("");
        } catch (const std::exception&) {
            failAtLine(fileName, line.lineNumber,
                       "item number \"" + f[0] + "\" is not a whole number");
        }
        if (row.item < 0 || row.item > diet::kMaxItemNumber) {
            failAtLine(
                fileName, line.lineNumber,
                "item number " + f[0] + " is outside 0-" + std::to_string(diet::kMaxItemNumber));
        }
        if (auto [it, fresh] = lineOfItem.emplace(row.item, line.lineNumber); !fresh) {
            failAtLine(fileName, line.lineNumber,
                       "item number " + f[0] + " stands twice (also line " +
                           std::to_string(it->second) + ")");
        }
        row.record.name =
            nameColumn(f[1], static_cast<size_t>(diet::kNameLength), fileName, line.lineNumber);
        for (int g = 0; g < diet::kExchangeGroups; ++g) {
            const std::string& text = f[kFixedColumns + g];
            try {
                row.record.exchangeBytes[g] = exchangeFromText(text);
            } catch (const std::invalid_argument& e) {
                failAtLine(fileName, line.lineNumber,
                           "exchange group " + std::to_string(g + 1) + ": " + e.what());
            }
        }
        for (int s = 0; s < diet::kValueSlots; ++s) {
            const std::string& text = f[kFixedColumns + diet::kExchangeGroups + s];
            try {
                row.record.words[s] = wordFromText(text);
            } catch (const std::invalid_argument& e) {
                failAtLine(fileName, line.lineNumber,
                           "value slot " + std::to_string(s) + ": " + e.what());
            }
        }
        for (const std::string& problem : foodCodeProblems(row.record)) {
            failAtLine(fileName, line.lineNumber, problem);
        }
        foods.push_back(std::move(row));
    }
    return foods;
}

std::string writeFoodSource(const std::vector<FoodRow>& foods, const ColumnLabels& labels,
                            const std::vector<std::string>& comment) {
    std::string out;
    for (const std::string& line : comment) out += line.empty() ? "#\n" : "# " + line + "\n";
    std::vector<std::string> header = {"item", "name"};
    header.insert(header.end(), labels.exchanges.begin(), labels.exchanges.end());
    header.insert(header.end(), labels.slots.begin(), labels.slots.end());
    out += joinFields(header);
    for (const FoodRow& food : foods) {
        std::vector<std::string> fields;
        fields.reserve(kColumns);
        fields.push_back(std::to_string(food.item));
        std::string name = food.record.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        fields.push_back(escapeText(name));
        for (std::uint8_t b : food.record.exchangeBytes) fields.push_back(exchangeText(b));
        for (std::int16_t w : food.record.words) fields.push_back(wordText(w));
        out += joinFields(fields);
    }
    return out;
}

std::string indexText(const std::vector<FoodRow>& foods) {
    std::string out;
    for (const FoodRow& food : foods) out += std::to_string(food.item) + "\n";
    return out;
}

}  // namespace dietrix::tools
