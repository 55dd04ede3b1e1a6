#pragma once
// Measures derived from the values of one food, the diet or one meal: percent of allowance, the
// "No Data" rule, energy shares, the cholesterol-saturated-fat index (CSI), the P:S ratio and the
// configured nutrient ratios. A negative result means missing or not computable.
#include <array>
#include <string>
#include <vector>

#include "diet/data/food_record.h"

namespace dietrix::diet {

using SlotValues = std::array<float, kValueSlots>;
using SlotTotals = std::array<double, 62>;  // value slots 0-61 (61: the CSI)
using MissingCounts = std::array<int, 62>;  // value slots 0-61 (0-60 counted)

constexpr int kSlotEnergy = 3;
constexpr int kSlotProtein = 4;
constexpr int kSlotCarbohydrate = 5;
constexpr int kSlotFat = 6;
constexpr int kSlotCholesterol = 8;
constexpr int kSlotSaturatedFat = 9;
constexpr int kSlotAlcohol = 41;
constexpr int kSlotMonounsaturatedFat = 46;
constexpr int kSlotPolyunsaturatedFat = 47;
constexpr int kSlotCsi = 61;
constexpr int kPercentageBase = 100;

// 100 x current / allowance when the allowance is above 0 and the current value not negative,
// else -1.
float percentOfAllowance(float current, float allowance);

// Percent of allowance for slots 3 to 60; the other slots hold -1.
SlotValues percentsOfAllowance(const SlotValues& current, const SlotValues& allowance);

// The missing counts that decide "No Data" for a total: the diet's or the selected meal's, with
// their food count. A single food has none (missing is null).
struct CountBasis {
    const MissingCounts* missing = nullptr;
    int foodCount = 0;
};

// A slot is "No Data" when its current value is negative, or when every food behind the total
// lacks it (its missing count equals the food count; so an empty diet or meal lacks everything).
bool isNoData(const SlotValues& current, int slot, const CountBasis& basis);

struct EnergyFactors {  // kcal per gram
    float protein = 4;
    float carbohydrate = 4;
    float fat = 9;
    float alcohol = 7;
};

// From the configured list (protein, carbohydrate, fat, alcohol); a shorter list keeps defaults.
EnergyFactors energyFactorsFrom(const std::vector<double>& configured);

// Per cent of energy, whole numbers. Their base is the energy of protein, carbohydrate, fat and
// alcohol together; the energy value (slot 3) only decides whether they are computed.
struct EnergyShares {
    int protein = 0;
    int carbohydrate = 0;
    int fat = 0;
    int alcohol = 0;
    int saturated = 0;
    int monounsaturated = 0;
    int polyunsaturated = 0;
};

EnergyShares energyShares(const SlotValues& current, const EnergyFactors& factors = {},
                          int percentageBase = kPercentageBase);

// CSI = 1.01 x saturated fat (g) + 0.05 x cholesterol (mg).
float foodCsi(const SlotValues& values);  // -1 when either value is missing
// Of diet or meal totals: -1 when every food lacks saturated fat or every food lacks cholesterol.
float totalsCsi(const SlotTotals& totals, const MissingCounts& missing, int foodCount);
float goalCsi(const SlotValues& allowances);  // -1 when either allowance is negative

// Polyunsaturated over saturated fat; -1 when the first is missing or the second is not above 0.
float actualPsRatio(const SlotValues& current);
// Goal constants 11 over 9 (the polyunsaturated and saturated energy goals).
float goalPsRatio(const std::vector<double>& goalConstants);

struct RatioResult {
    std::string label;  // " PRO:CHO" from the abbreviations
    float allowanceRatio = -1;
    float actualRatio = -1;
    std::string statusText;  // "     No Data", "         N/M" or empty when computed
    std::string unitText;    // " g:g" when a ratio was computed, else empty
    int percentage = 0;      // 100 x actual / allowance ratio, rounded; 0 when not computable
    double goal = 0;         // 100 when the allowance ratio exists, else 0 (goal constant 11 + k)
};

// The ratios of the ratio list (element 0 = R, at most 3; elements 2k - 1 and 2k = the value slots
// of numerator and denominator of ratio k).
std::vector<RatioResult> configuredRatios(const std::vector<int>& ratioList,
                                          const SlotValues& current, const SlotValues& allowance,
                                          const CountBasis& basis,
                                          const std::vector<std::string>& abbreviations,
                                          const std::vector<std::string>& units);

// Stores each ratio's goal in goal constants 12 to 14, as the ratio chart does when it runs.
void storeRatioGoals(const std::vector<RatioResult>& ratios, std::vector<double>& goalConstants);

// base x share / goal, not rounded; 0 when the goal is not above 0.
float percentOfGoal(float share, float goal, int percentageBase = kPercentageBase);

}  // namespace dietrix::diet
