#include "diet/analysis_common.h"

#include <algorithm>

#include "diet/data/diet_state.h"
#include "diet/data/screen_number.h"

namespace dietrix::diet {

namespace {

template <typename T>
double element(const std::vector<T>& list, int index, double fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? static_cast<double>(list[index])
                                                               : fallback;
}

}  // namespace

char configuredChar(double code, char fallback) {
    if (!(code >= 1 && code <= 255)) return fallback;
    return static_cast<char>(static_cast<unsigned char>(code));
}

std::vector<int> displaySlots(const Tier2& config) {
    std::vector<int> slots;
    if (config.displayList.empty()) return slots;
    int n = std::clamp(config.displayList[0], 0, 60);
    for (int k = 1; k <= n && k < static_cast<int>(config.displayList.size()); ++k) {
        int nutrient = config.displayList[k];
        if (nutrient >= 1 && nutrient <= 58) slots.push_back(nutrient + 2);
    }
    return slots;
}

std::string nutrientLabel(const Tier1& config, int slot) {
    if (slot < 0 || slot >= static_cast<int>(config.nutrientNames.size())) return "";
    std::string name = config.nutrientNames[slot];
    if (!name.empty() && name.back() == '+') name.pop_back();
    return name;
}

const std::string& nutrientUnit(const Tier1& config, int slot) {
    static const std::string none;
    if (slot < 0 || slot >= static_cast<int>(config.nutrientUnits.size())) return none;
    return config.nutrientUnits[slot];
}

double screenConstant(const Tier2& config, int index, double fallback) {
    return element(config.screenConstants, index, fallback);
}

double goalConstant(const Tier2& config, int index, double fallback) {
    return element(config.goalConstants, index, fallback);
}

BarScale barScale(const Tier2& config) {
    BarScale s;
    s.fullPercent = screenConstant(config, screen_constant::FullBarPercent, 200);
    if (!(s.fullPercent > 0)) s.fullPercent = 200;
    s.baseChar = configuredChar(screenConstant(config, screen_constant::BarOfTheDiet, '='), '=');
    s.addedChar =
        configuredChar(screenConstant(config, screen_constant::BarOfTheAddedFood, '-'), '-');
    return s;
}

EnergyFactors configuredEnergyFactors(const Tier2& config) {
    return energyFactorsFrom(config.energyFactors);
}

CountBasis countBasis(const DietState& state, const MissingCounts* mealMissing, int mealFoods) {
    if (state.analysisSubject == AnalysisSubject::SingleFood) return {};
    if (state.selectedMeal != 0 && mealMissing != nullptr) return {mealMissing, mealFoods};
    return {&state.diet.missing, state.diet.count};
}

void RowWriter::put(std::string_view text) {
    put(text, ui_.attr);
}

std::string_view cutAt(std::string_view text, int col, int lastCol) {
    const int room = std::max(lastCol - col + 1, 0);
    return text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(room)));
}

void RowWriter::put(std::string_view text, uint8_t attr) {
    ui_.printAt(cutAt(text, col_, lastCol_), row_, col_, attr);
    col_ += static_cast<int>(text.size());
}

void RowWriter::putUntil(std::string_view text, int lastCol) {
    put(cutAt(text, col_, lastCol));
}

void RowWriter::screenNumber(double v) {
    ScreenNumber n = diet::screenNumber(v);
    col_ += n.columnShift;
    put(n.text);
}

}  // namespace dietrix::diet
