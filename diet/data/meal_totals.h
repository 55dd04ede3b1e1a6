#pragma once
// The totals of the foods of one meal (breakfast, morning, lunch, afternoon, dinner, evening).
#include <array>

#include "diet/data/diet_model.h"

namespace dietrix::diet {

constexpr int kMeals = 6;

struct MealTotals {
    int meal = 0;         // 1-6
    int foodCount = 0;    // foods of the diet with the meal's code
    SlotTotals totals{};  // slots 0-60 summed; 61 the meal's CSI
    MissingCounts missing{};
    std::array<float, kExchangeGroups> exchangeTotals{};
};

// The character code of meal 1-6 (B, M, L, A, D, E), or 0 for any other number.
int mealCode(int meal);

// The meal names "Breakfast" to "Evening" for meals 1-6 (empty for others).
const char* mealName(int meal);

// Sums the contributions of the diet's foods whose meal code is that of `meal`, the way the diet
// totals take them; a meal without foods has every slot missing and a CSI of -1.
MealTotals computeMealTotals(const Diet& diet, int meal);

// The missing counts that decide "No Data" for the whole diet and for one meal.
CountBasis dietCountBasis(const Diet& diet);
CountBasis mealCountBasis(const MealTotals& meal);

// The values shown for totals: slots 0-61 in single precision, 62 and 63 zero.
SlotValues currentValuesFromTotals(const SlotTotals& totals);

}  // namespace dietrix::diet
