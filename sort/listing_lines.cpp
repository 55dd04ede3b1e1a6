#include "sort/listing_lines.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/ui.h"
#include "sort/listing_format.h"

namespace dietrix::sort {

namespace {

std::string listEntry(const std::vector<std::string>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : std::string();
}

}  // namespace

std::string foodLineStart(const FoodValues& food) {
    return std::string(6, ' ') + rightJustify(std::to_string(food.itemNumber), 4) + " " +
           food.mealLetter + "  " + fitted(food.name, diet::kNameLength) + "  ";
}

std::string servingAndPortion(const FoodValues& food) {
    return listingNumber(food.serving) + "  " + fitted(food.portionText, diet::kPortionTextLength);
}

std::string sharePercent(double key, double total) {
    if (key >= 0 && total > 0)
        return numberTextBare(static_cast<double>(roundToLong(key * 100 / total)));
    if (key == 0 && total == 0) return "0";
    return "-";
}

std::string sortListingLine(const FoodValues& food, const SortEntry& entry,
                            const SortChoice& choice, Scope scope, const Tier1& names,
                            const diet::Diet& diet) {
    std::string line = foodLineStart(food);
    // Per 100 g or per 100 kcal the serving is the grams the values are for.
    FoodValues shown = food;
    if (choice.mode != SortMode::Ratio && choice.basis != Basis::Portion) {
        std::optional<double> factor = basisFactor(food, choice.basis);
        shown.serving = factor ? static_cast<float>(food.values[diet::kSlotWeight] * *factor) : -1;
        shown.portionText = "GRAMS";
    }
    switch (choice.mode) {
        case SortMode::Nutrient: {
            line += servingAndPortion(shown) + listingNumber(entry.key) + " ";
            std::string share;
            if (scope == Scope::Diet && choice.basis == Basis::Portion) {
                double total =
                    choice.slot >= 0 && choice.slot < static_cast<int>(diet.totals.size())
                        ? diet.totals[choice.slot]
                        : 0;
                share = " (" + sharePercent(entry.key, total) + "%)";
            }
            // The unit has the columns the share leaves on the line: a long one is cut, so that
            // each food keeps one row.
            const std::string& unit = listEntry(names.nutrientUnits, choice.slot);
            const size_t room = kCols - std::min<size_t>(kCols, line.size() + share.size());
            line += unit.substr(0, std::min(room, unit.size())) + share;
            break;
        }
        case SortMode::Exchange:
            line += servingAndPortion(shown) + " " + shortNumber(entry.key) + " ";
            break;
        case SortMode::Ratio:
            line +=
                listingNumber(entry.first) + "    " + listingNumber(entry.second) + "       " + " ";
            if (entry.key < 0) {
                line += "   -  ";
            } else if (entry.key == 0) {
                line += "   N/M";
            } else {
                line += listingNumber(entry.key) + ":1";
            }
            break;
    }
    return line;
}

void tabTo(std::string& line, int col) {
    size_t lineStart = line.rfind('\n');
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    size_t used = line.size() - lineStart;
    if (used > static_cast<size_t>(col - 1)) {
        line.resize(lineStart + col - 1);  // the text before the column is cut there
        used = col - 1;
    }
    line += std::string(col - 1 - used, ' ');
}

std::string sortColumnHeading(const SortChoice& choice, const Tier1& names) {
    std::string line = kFoodColumns;
    if (choice.mode != SortMode::Ratio) return line + kServingColumns + centredLabel(choice.label);
    const std::string& numAbbrev = listEntry(names.nutrientAbbrevs, choice.numerator);
    const std::string& denAbbrev = listEntry(names.nutrientAbbrevs, choice.denominator);
    int numUnitSlot = choice.energyShare ? diet::kSlotEnergy : choice.numerator;
    line += numAbbrev + "-" + listEntry(names.nutrientUnits, numUnitSlot);
    tabTo(line, 52);
    line += denAbbrev + "-" + listEntry(names.nutrientUnits, choice.denominator);
    tabTo(line, 66);
    line += numAbbrev + ":" + denAbbrev;
    return line;
}

}  // namespace dietrix::sort
