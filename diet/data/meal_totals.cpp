/*
 * Adds up the foods of one meal of a diet and prepares totals and missing counts for use
 * elsewhere. The meal number is turned into a character code, which picks the foods to sum.
 */
#include "diet/data/meal_totals.h"

#include <string>

namespace dietrix::diet {

namespace {

// Two digits per meal: the character codes of B, M, L, A, D, E.
constexpr std::string_view kMealCodes = "667776656869";
const char* const kMealNames[] = {"Breakfast", "Morning", "Lunch",
                                  "Afternoon", "Dinner",  "Evening"};

}  // namespace

int mealCode(int meal) {
    if (meal < 1 || meal > kMeals) return 0;
    // Meal 3 reads the two digits at offset 4, "76", the code of L.
    return std::stoi(std::string(kMealCodes.substr(2 * meal - 2, 2)));
}

const char* mealName(int meal) {
    return meal >= 1 && meal <= kMeals ? kMealNames[meal - 1] : "";
}

MealTotals computeMealTotals(const Diet& diet, int meal) {
    MealTotals m;
    m.meal = meal;
    int code = mealCode(meal);
    for (int p = 1; p <= diet.count; ++p) {
        const DietFood& f = diet.foods[p];
        // Without the test for 0, an invalid meal would take in foods whose own code is 0.
        if (code == 0 || f.mealCode != code) continue;
        ++m.foodCount;
        addContribution(f, m.totals, m.missing, m.exchangeTotals);
    }
    // Last, because the CSI is worked out from the finished sums.
    m.totals[kSlotCsi] = totalsCsi(m.totals, m.missing, m.foodCount);
    return m;
}

CountBasis dietCountBasis(const Diet& diet) {
    return {&diet.missing, diet.count};
}

CountBasis mealCountBasis(const MealTotals& meal) {
    return {&meal.missing, meal.foodCount};
}

SlotValues currentValuesFromTotals(const SlotTotals& totals) {
    // The braces zero the slots that the totals do not reach.
    SlotValues v{};
    for (int s = 0; s < static_cast<int>(totals.size()); ++s) v[s] = static_cast<float>(totals[s]);
    return v;
}

}  // namespace dietrix::diet
