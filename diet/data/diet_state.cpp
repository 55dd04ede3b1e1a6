#include "diet/data/diet_state.h"

#include "diet/data/meal_totals.h"

namespace dietrix::diet {

DietState& dietState(dietrix::CommonArea& area) {
    if (auto* state = dynamic_cast<DietState*>(area.tier3.get())) return *state;
    auto fresh = std::make_unique<DietState>();
    if (area.tier3) static_cast<dietrix::WorkingState&>(*fresh) = *area.tier3;
    area.tier3 = std::move(fresh);
    return static_cast<DietState&>(*area.tier3);
}

void loadFoodDataAndAllowances(DietState& state, const std::filesystem::path& dir) {
    state.foods = loadFoodDataBase(dir);
    state.allowances = readAllowanceSet(dir, kDefaultAllowanceRecord);
    showDietTotals(state);
}

std::string clientLinkText(const ClientLink& link) {
    if (!link.linked()) return "";
    return "#" + std::to_string(link.number) + " " + link.name;
}

void showDietTotals(DietState& state) {
    state.currentValues = currentValuesFromTotals(state.diet.totals);
    state.currentExchange = state.diet.exchangeTotals;
}

}  // namespace dietrix::diet
