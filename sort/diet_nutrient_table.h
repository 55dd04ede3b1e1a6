#pragma once
// The diet nutrient table: the foods of the current diet (or of one meal) grouped by meal, then
// the nutrients of the display list with their per cent of allowance, the energy shares and the
// exchange totals.
#include <array>
#include <string>
#include <vector>

#include "common/common_area.h"
#include "common/runner.h"
#include "diet/data/allowances.h"
#include "diet/data/derived_measures.h"
#include "diet/data/diet_model.h"
#include "diet/data/diet_state.h"

namespace dietrix::sort {

void runDietNutrientTable(Session& session, diet::DietState& state);

// The position of a meal code in "BMLADE " (1-7; 7 is no meal), 0 for any other code.
int mealOrderKey(int mealCode);

// Diet positions 1 to the count in meal order, by the sort of the sort table.
std::vector<int> mealOrder(const diet::Diet& diet);

// What the table shows: the whole diet (meal 0) or one meal.
struct TableSubject {
    int meal = 0;
    int foodCount = 0;
    diet::SlotValues values{};
    diet::MissingCounts missing{};
    std::array<float, diet::kExchangeGroups> exchange{};
};

TableSubject tableSubject(const diet::Diet& diet, int meal);

// "Untitled: 3 Foods", or for one meal "Untitled: Lunch: 1 Food ".
std::string subjectLine(const std::string& dietName, int meal, int foodCount);

// The line of one diet food on the first page, with its gram weight.
std::string mealFoodLine(const diet::DietFood& food);

// The rows of the nutrients of `slots` in two columns.
std::vector<std::string> nutrientRows(const std::vector<int>& slots, const TableSubject& subject,
                                      const diet::AllowanceSet& allowances, const Tier1& names);

std::string energyShareLine(const TableSubject& subject, const Tier1& names,
                            const diet::EnergyFactors& factors, int percentageBase);
std::string exchangeLine(const TableSubject& subject, const Tier2& config, double step);

}  // namespace dietrix::sort
