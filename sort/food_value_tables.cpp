#include "sort/food_value_tables.h"

#include <algorithm>

#include "common/ui.h"
#include "sort/choice_screens.h"
#include "sort/listing_format.h"
#include "sort/nutrient_selection.h"
#include "sort/report_output.h"
#include "sort/select_nutrients.h"

namespace dietrix::sort {

namespace {

constexpr double kWideValue = 999900;

std::string listEntry(const std::vector<std::string>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : std::string();
}

// A value column: the number, then 2 blanks, or 1 when the number takes the wide format.
void appendValueCell(std::string& line, const TableColumns& t, double v) {
    line += t.kind == TableKind::NutrientValues ? listingNumber(v) : shortNumber(v);
    line += v >= kWideValue ? " " : "  ";
}

std::string blanks(int n) {
    return std::string(std::max(0, n), ' ');
}

const char* tableTitle(TableKind kind) {
    return kind == TableKind::NutrientValues ? "Nutrient Values" : "Food Exchanges";
}

}  // namespace

std::string tableColumnHeading(const TableColumns& t, const Tier1& names, const Tier2& config) {
    std::string line = "Item           Food Name          ";
    if (t.kind == TableKind::FoodExchanges) line += " ";
    for (int c : t.columns) {
        if (t.kind == TableKind::NutrientValues) {
            // A heading has the 8 columns of its values: a long abbreviation or unit is cut.
            const std::string abbrev = listEntry(names.nutrientAbbrevs, c).substr(0, 7);
            const std::string unit = listEntry(names.nutrientUnits, c).substr(0, 7 - abbrev.size());
            line += blanks(7 - static_cast<int>(abbrev.size() + unit.size())) + abbrev + " " + unit;
        } else {
            const std::string name = listEntry(config.exchangeGroupNames, c).substr(0, 5);
            line += blanks(5 - static_cast<int>(name.size())) + name + "  ";
        }
    }
    return line;
}

std::string tableLine(const TableColumns& t, const FoodValues& food) {
    std::string line;
    line.reserve(40 + 9 * t.columns.size());
    line += rightJustify(std::to_string(food.itemNumber), 4);
    line += ' ';
    line += food.mealLetter;
    line += "  ";
    line.append(food.name, 0, diet::kNameLength);
    line.append(diet::kNameLength - std::min<size_t>(food.name.size(), diet::kNameLength), ' ');
    line += t.kind == TableKind::NutrientValues ? "  " : " ";
    for (int c : t.columns) {
        if (t.kind == TableKind::NutrientValues) {
            appendValueCell(line, t, c >= 0 && c < diet::kValueSlots ? food.values[c] : -1.0);
        } else {
            appendValueCell(line, t, roundToStep(food.exchange[c - 1], t.exchangeStep));
        }
    }
    return line;
}

std::string tableTotalRule(const TableColumns& t) {
    std::string line = blanks(28 + t.width());
    for (size_t k = 0; k < t.columns.size(); ++k) line += std::string(t.width() - 2, '-') + "  ";
    return line;
}

std::string tableTotalLine(const TableColumns& t, const diet::Diet& diet) {
    std::string line = blanks(12) + "Total for Diet: " + blanks(t.width());
    for (int c : t.columns) {
        if (t.kind == TableKind::NutrientValues) {
            const bool lacking = c >= 0 && c < static_cast<int>(diet.missing.size()) &&
                                 diet.missing[c] == diet.count;
            double total = c >= 0 && c < static_cast<int>(diet.totals.size()) ? diet.totals[c] : -1;
            appendValueCell(line, t, lacking ? -1.0 : total);
        } else {
            appendValueCell(line, t, roundToStep(diet.exchangeTotals[c - 1], t.exchangeStep));
        }
    }
    return line;
}

void runFoodValueTable(Session& session, diet::DietState& state, TableKind kind) {
    Ui& ui = session.ui;
    const Tier1& names = session.area.tier1;
    const Tier2& config = session.area.tier2;
    TableColumns t;
    t.kind = kind;
    t.exchangeStep = config.screenConstants[screen_constant::ExchangeStep];
    if (kind == TableKind::FoodExchanges) t.columns = {1, 2, 3, 4, 5, 6};
    const std::string title = tableTitle(kind);

    Scope scope = Scope::DataBase;
    int category = 0;
    std::string scopeName;
    while (true) {
        if (kind == TableKind::NutrientValues) {
            const int max = maxNutrients(state.output.reportWidth);
            if (!selectNutrients(ui, names, state.nutrientChoice, max)) return;
            if (state.nutrientChoice.empty()) return;
            t.columns = state.nutrientChoice;
        }
        std::optional<Scope> chosen;
        while (true) {
            chosen = chooseScope(ui, title);
            if (!chosen || *chosen != Scope::Category) break;
            std::optional<int> code = chooseCategory(ui, config, state.foods.categories);
            if (code) {
                category = *code;
                break;
            }
        }
        if (chosen) {
            scope = *chosen;
            break;
        }
        // Esc on the scope menu: the exchange table ends; the nutrient table goes back to its
        // nutrient choice.
        if (kind == TableKind::FoodExchanges) return;
    }
    switch (scope) {
        case Scope::DataBase:
            scopeName = kDataBaseScopeName;
            break;
        case Scope::Category:
            scopeName = config.categoryNames[category];
            break;
        case Scope::Diet:
            scopeName = state.diet.name;
            break;
    }

    ReportOutput out(ui, state);
    out.clearPage();
    out.heading();
    out.line(centredIn(std::string(title) + " for " + scopeName, 80));
    out.line();
    out.line(tableColumnHeading(t, names, config));
    out.line();
    std::vector<ScopeFood> foods = scope == Scope::DataBase ? dataBaseFoods(state.foods.index)
                                   : scope == Scope::Category
                                       ? categoryFoods(state.foods.categories, category)
                                       : dietFoods(state.diet);
    ValueSlots slots;
    if (kind == TableKind::NutrientValues) {
        for (int c : t.columns) {
            if (c >= 0 && c < diet::kValueSlots) slots.set(static_cast<size_t>(c));
        }
    }
    FoodReader reader(state.foods, state.diet, config.portionNames, slots);
    // Only the lines that stay on the screen are made now; the whole table when it is printed.
    std::vector<ScopeFood> listed;
    listed.reserve(foods.size());
    bool movesCursor = false;
    for (const ScopeFood& f : foods) {
        if (reader.lists(f, movesCursor)) listed.push_back(f);
    }
    const auto lineOf = [&reader, &listed, &t](size_t k) {
        FoodValues food;
        reader.read(listed[k], food);
        return tableLine(t, food);
    };
    out.lines(listed.size(), lineOf, movesCursor);
    if (scope == Scope::Diet) {
        out.line(tableTotalRule(t));
        out.line(tableTotalLine(t, state.diet));
        out.line();
    }
    out.line();
    const std::string heading = std::string(title) + " for " + scopeName;
    out.printable(session, heading, scopeName, [&] {
        std::vector<std::string> whole = {centredIn(heading, 80), "",
                                          tableColumnHeading(t, names, config), ""};
        for (size_t k = 0; k < listed.size(); ++k) whole.push_back(lineOf(k));
        if (scope == Scope::Diet) {
            whole.push_back(tableTotalRule(t));
            whole.push_back(tableTotalLine(t, state.diet));
        }
        return whole;
    });
    out.waitForKey();
}

}  // namespace dietrix::sort
