#include "sort/diet_nutrient_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/help.h"
#include "common/input_field.h"
#include "common/numbers.h"
#include "common/ui.h"
#include "diet/data/meal_totals.h"
#include "sort/listing_format.h"
#include "sort/listing_lines.h"
#include "sort/report_output.h"
#include "sort/sort_order.h"

namespace dietrix::sort {

namespace {

constexpr std::string_view kMealOrder = "BMLADE ";
constexpr std::string_view kMealLetters = "BMLADE";
constexpr int kDietTableEntry = 12;  // column 3, entry 1 of the expanded menu
constexpr size_t kUnitRoom = 4;

std::string listEntry(const std::vector<std::string>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : std::string();
}

// The meal choice: 0 for all foods, 1-6 for one meal, -1 when Esc backs out.
int chooseMeal(Ui& ui, const std::string& title) {
    titleBox(ui, title);
    ui.printAt(kEnterSymbol + " All Foods", 6, 33);
    const HelpScope help(ui, {"table-meal",
                              "Foods of a Meal",
                              {{"Enter", "All foods of the diet"},
                               {"Meal code", "The foods of that meal"},
                               {"Esc", "Back up"}}});
    for (int m = 1; m <= diet::kMeals; ++m) {
        std::string name = diet::mealName(m);
        ui.printAt(name.substr(0, 1) + ")" + name.substr(1), 6 + 2 * m, 36);
    }
    while (true) {
        KeyRecord k = oneKeyPrompt(ui, 23);
        if (k.key.isChar(keycode::Esc)) return -1;
        if (k.key.isChar(keycode::Enter)) return 0;
        if (!k.key.extended()) {
            size_t p = kMealLetters.find(static_cast<char>(k.key.code));
            if (p != std::string_view::npos) return static_cast<int>(p) + 1;
        }
        ui.beep();
    }
}

// The value slots of the display list (nutrient numbers 1-58); other entries are left out.
std::vector<int> displaySlots(const Tier2& config) {
    std::vector<int> slots;
    const std::vector<int>& list = config.displayList;
    if (list.empty()) return slots;
    const int n = std::clamp(list[0], 0, static_cast<int>(list.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (list[i] >= 1 && list[i] <= 58) slots.push_back(list[i] + 2);
    }
    return slots;
}

std::string nutrientEntry(int slot, const TableSubject& subject,
                          const diet::AllowanceSet& allowances, const Tier1& names) {
    std::string text =
        " " + padRight(withoutTrailingPlus(listEntry(names.nutrientNames, slot)).substr(0, 14), 14);
    const diet::CountBasis basis{&subject.missing, subject.foodCount};
    const bool missing = diet::isNoData(subject.values, slot, basis);
    const float v = subject.values[slot];
    if (missing) {
        text += "  No Data";
    } else {
        // Two entries fit a row with units of up to 4 characters; a longer unit is cut.
        text += listingNumber(v) + (v >= 999900 ? "" : " ") +
                listEntry(names.nutrientUnits, slot).substr(0, kUnitRoom);
    }
    text += "  ";
    if (missing) {
        text += "No Data ";
    } else if (const float pct = diet::percentOfAllowance(v, allowances.values[slot]); pct < 0) {
        text += " No RDA ";  // a negative allowance, and one of 0, give no percentage
    } else {
        text += formatFitted(pct, "##### % ");
    }
    return text + " ";
}

// A line of the table; a full screen waits for a key and starts a new page rather than
// scrolling its first lines away (a long display list or a full diet does not fit on one).
void pagedLine(ReportOutput& out, std::string_view text = {}) {
    constexpr int kFirstRowBelowPage = 23;  // the listings use rows 1 to 22
    if (out.cursorRow() >= kFirstRowBelowPage) {
        if (text.empty()) return;  // a blank line is not worth a page of its own
        out.waitForKey();
        out.clearPage();
    }
    out.line(text);
}

}  // namespace

int mealOrderKey(int mealCode) {
    size_t p = mealCode > 0 && mealCode < 256 ? kMealOrder.find(static_cast<char>(mealCode))
                                              : std::string_view::npos;
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::vector<int> mealOrder(const diet::Diet& diet) {
    std::vector<SortEntry> table;
    for (int p = 1; p <= diet.count && p <= diet::kMostDietFoods; ++p) {
        SortEntry e;
        e.reference = p;
        e.key = mealOrderKey(diet.foods[p].mealCode);
        table.push_back(e);
    }
    sortEntries(table, Direction::LeastToMost);
    std::vector<int> order;
    for (const SortEntry& e : table) order.push_back(e.reference);
    return order;
}

TableSubject tableSubject(const diet::Diet& diet, int meal) {
    TableSubject s;
    s.meal = meal;
    if (meal == 0) {
        s.foodCount = diet.count;
        s.values = diet::currentValuesFromTotals(diet.totals);
        s.missing = diet.missing;
        s.exchange = diet.exchangeTotals;
    } else {
        diet::MealTotals m = diet::computeMealTotals(diet, meal);
        s.foodCount = m.foodCount;
        s.values = diet::currentValuesFromTotals(m.totals);
        s.missing = m.missing;
        s.exchange = m.exchangeTotals;
    }
    return s;
}

std::string subjectLine(const std::string& dietName, int meal, int foodCount) {
    std::string line = meal == 0 ? dietName : dietName + ": " + diet::mealName(meal);
    return line + ":" + numberText(foodCount) + " Food" + (foodCount > 1 ? "s" : " ");
}

std::string mealFoodLine(const diet::DietFood& food) {
    FoodValues v;
    v.itemNumber = food.itemNumber;
    v.mealLetter = static_cast<char>(food.mealCode == 0 ? ' ' : food.mealCode);
    v.name = food.name;
    v.serving = food.serving;
    v.portionText = food.portionText;
    return foodLineStart(v) + servingAndPortion(v) + listingNumber(food.gramWeight) + " GMS";
}

std::vector<std::string> nutrientRows(const std::vector<int>& slots, const TableSubject& subject,
                                      const diet::AllowanceSet& allowances, const Tier1& names) {
    const int n = static_cast<int>(slots.size());
    const int h = static_cast<int>(std::floor(n / 2.0 + 0.5));
    std::vector<std::string> rows;
    for (int j = 1; j <= h; ++j) {
        std::string row = "    " + nutrientEntry(slots[j - 1], subject, allowances, names) + "  ";
        if (h + j <= n) row += nutrientEntry(slots[h + j - 1], subject, allowances, names);
        rows.push_back(row);
    }
    return rows;
}

std::string energyShareLine(const TableSubject& subject, const Tier1& names,
                            const diet::EnergyFactors& factors, int percentageBase) {
    diet::EnergyShares e = diet::energyShares(subject.values, factors, percentageBase);
    const auto& a = names.nutrientAbbrevs;
    return "     Percent of " + a[diet::kSlotEnergy] + "S from:  " + a[diet::kSlotProtein] + ":" +
           numberText(e.protein) + "%   " + a[diet::kSlotCarbohydrate] + ":" +
           numberText(e.carbohydrate) + "%   " + a[diet::kSlotFat] + ":" + numberText(e.fat) + "%";
}

std::string exchangeLine(const TableSubject& subject, const Tier2& config, double step) {
    std::string line = "     ";
    for (int g = 1; g <= diet::kExchangeGroups; ++g) {
        double v = roundToStep(subject.exchange[g - 1], step);
        line += listEntry(config.exchangeGroupNames, g) + ":" +
                formatFitted(v, v >= 100 ? "####  " : "##.#  ");
    }
    return line;
}

void runDietNutrientTable(Session& session, diet::DietState& state) {
    Ui& ui = session.ui;
    const Tier1& names = session.area.tier1;
    const Tier2& config = session.area.tier2;
    const std::string title = state.menus.entryTitles[kDietTableEntry];
    ui.setNormal();
    const int meal = chooseMeal(ui, title);
    if (meal < 0) return;

    titleBox(ui, title);
    ui.setReverse();
    centredLine(ui, "Sorting on Meal Code", 12);
    const std::vector<int> order = mealOrder(state.diet);
    blankRow(ui, 12);
    centredLine(ui, "Sort Completed", 12);

    const TableSubject subject = tableSubject(state.diet, meal);
    ReportOutput out(ui, state);
    out.clearPage();
    out.heading();
    out.line(centredIn(subjectLine(state.diet.name, meal, subject.foodCount), 80));
    out.line();
    out.line(std::string(kFoodColumns) + kServingColumns + "    Amount");
    out.line();
    // Both parts are made before they are shown, so that P at any wait prints the whole table.
    const int code = diet::mealCode(meal);
    int previousCode = -1;
    std::vector<std::string> foods;
    for (int p : order) {
        const diet::DietFood& food = state.diet.foods[p];
        if (meal != 0 && food.mealCode != code) continue;
        if (previousCode >= 0 && food.mealCode != previousCode) foods.emplace_back();
        foods.push_back(mealFoodLine(food));
        previousCode = food.mealCode;
    }
    foods.emplace_back();
    std::vector<std::string> values = {centredIn("Nutrient Values", 80), ""};
    for (const std::string& row :
         nutrientRows(displaySlots(config), subject, state.allowances, names)) {
        values.push_back(row);
    }
    values.emplace_back();
    values.push_back(energyShareLine(subject, names, diet::energyFactorsFrom(config.energyFactors),
                                     state.settings.percentageBase));
    values.emplace_back();
    values.push_back(
        exchangeLine(subject, config, config.screenConstants[screen_constant::ExchangeStep]));
    values.emplace_back();

    const std::string subjectText = subjectLine(state.diet.name, meal, subject.foodCount);
    out.printable(session, title, state.diet.name, [&] {
        std::vector<std::string> whole = {
            centredIn(subjectText, 80), "",
            std::string(kFoodColumns) + kServingColumns + "    Amount", ""};
        whole.insert(whole.end(), foods.begin(), foods.end());
        whole.insert(whole.end(), values.begin(), values.end());
        return whole;
    });
    for (const std::string& line : foods) pagedLine(out, line);
    out.waitForKey();

    out.clearPage();
    for (const std::string& line : values) pagedLine(out, line);
    out.waitForKey();
}

}  // namespace dietrix::sort
