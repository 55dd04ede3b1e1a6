#include "diet/data/derived_measures.h"

#include <algorithm>
#include <cmath>

namespace dietrix::diet {

namespace {

int roundedShare(float kcal, float total, int base) {
    return static_cast<int>(std::lround(static_cast<float>(base) * kcal / total));
}

float nonNegative(float v) {
    return v < 0 ? 0.0f : v;
}

const std::string& textOrEmpty(const std::vector<std::string>& list, int slot) {
    static const std::string empty;
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[slot] : empty;
}

}  // namespace

float percentOfAllowance(float current, float allowance) {
    if (allowance > 0 && current >= 0) return 100.0f * current / allowance;
    return -1.0f;
}

SlotValues percentsOfAllowance(const SlotValues& current, const SlotValues& allowance) {
    SlotValues out;
    out.fill(-1.0f);
    for (int s = 3; s <= 60; ++s) out[s] = percentOfAllowance(current[s], allowance[s]);
    return out;
}

bool isNoData(const SlotValues& current, int slot, const CountBasis& basis) {
    if (current[slot] < 0) return true;
    return basis.missing != nullptr && slot < static_cast<int>(basis.missing->size()) &&
           (*basis.missing)[slot] == basis.foodCount;
}

EnergyFactors energyFactorsFrom(const std::vector<double>& c) {
    EnergyFactors f;
    if (c.size() >= 4) {
        f.protein = static_cast<float>(c[0]);
        f.carbohydrate = static_cast<float>(c[1]);
        f.fat = static_cast<float>(c[2]);
        f.alcohol = static_cast<float>(c[3]);
    }
    return f;
}

EnergyShares energyShares(const SlotValues& v, const EnergyFactors& f, int base) {
    float pro = nonNegative(v[kSlotProtein] * f.protein);
    float cho = nonNegative(v[kSlotCarbohydrate] * f.carbohydrate);
    float fat = nonNegative(v[kSlotFat] * f.fat);
    float alc = nonNegative(v[kSlotAlcohol] * f.alcohol);
    float sat = nonNegative(v[kSlotSaturatedFat] * f.fat);
    float mono = nonNegative(v[kSlotMonounsaturatedFat] * f.fat);
    float poly = nonNegative(v[kSlotPolyunsaturatedFat] * f.fat);
    float total = pro + cho + fat + alc;
    EnergyShares s;
    if (total == 0 || v[kSlotEnergy] <= 0) return s;
    s.protein = roundedShare(pro, total, base);
    s.carbohydrate = roundedShare(cho, total, base);
    s.fat = roundedShare(fat, total, base);
    s.alcohol = roundedShare(alc, total, base);
    s.saturated = roundedShare(sat, total, base);
    s.monounsaturated = roundedShare(mono, total, base);
    s.polyunsaturated = roundedShare(poly, total, base);
    return s;
}

float foodCsi(const SlotValues& v) {
    if (v[kSlotSaturatedFat] < 0 || v[kSlotCholesterol] < 0) return -1.0f;
    return 1.01f * v[kSlotSaturatedFat] + 0.05f * v[kSlotCholesterol];
}

float totalsCsi(const SlotTotals& t, const MissingCounts& missing, int foodCount) {
    if (missing[kSlotSaturatedFat] == foodCount || missing[kSlotCholesterol] == foodCount) {
        return -1.0f;
    }
    return static_cast<float>(1.01 * t[kSlotSaturatedFat] + 0.05 * t[kSlotCholesterol]);
}

float goalCsi(const SlotValues& a) {
    if (a[kSlotSaturatedFat] < 0 || a[kSlotCholesterol] < 0) return -1.0f;
    return 1.01f * a[kSlotSaturatedFat] + 0.05f * a[kSlotCholesterol];
}

float actualPsRatio(const SlotValues& v) {
    if (v[kSlotPolyunsaturatedFat] < 0 || v[kSlotSaturatedFat] <= 0) return -1.0f;
    return v[kSlotPolyunsaturatedFat] / v[kSlotSaturatedFat];
}

float goalPsRatio(const std::vector<double>& g) {
    if (g.size() < 12 || g[11] < 0 || g[9] <= 0) return -1.0f;
    return static_cast<float>(g[11] / g[9]);
}

std::vector<RatioResult> configuredRatios(const std::vector<int>& ratioList,
                                          const SlotValues& current, const SlotValues& allowance,
                                          const CountBasis& basis,
                                          const std::vector<std::string>& abbreviations,
                                          const std::vector<std::string>& units) {
    std::vector<RatioResult> out;
    if (ratioList.empty()) return out;
    int r = std::min(ratioList[0], 3);
    for (int k = 1; k <= r && 2 * k < static_cast<int>(ratioList.size()); ++k) {
        int a = ratioList[2 * k - 1], b = ratioList[2 * k];
        RatioResult res;
        res.label = " " + textOrEmpty(abbreviations, a) + ":" + textOrEmpty(abbreviations, b);
        bool valid = a >= 0 && a < kValueSlots && b >= 0 && b < kValueSlots;
        if (valid && allowance[a] > 0 && allowance[b] > 0) {
            res.allowanceRatio = allowance[a] / allowance[b];
            res.goal = 100;
        }
        if (valid && isNoData(current, a, basis) && isNoData(current, b, basis)) {
            res.statusText = "     No Data";
        } else if (valid && current[a] > 0 && current[b] > 0) {
            res.actualRatio = current[a] / current[b];
            res.unitText = " " + textOrEmpty(units, a) + ":" + textOrEmpty(units, b);
        } else {
            res.statusText = "         N/M";
        }
        if (res.allowanceRatio > 0 && res.actualRatio > 0) {
            res.percentage =
                static_cast<int>(std::lround(100.0f * res.actualRatio / res.allowanceRatio));
        }
        out.push_back(res);
    }
    return out;
}

void storeRatioGoals(const std::vector<RatioResult>& ratios, std::vector<double>& goalConstants) {
    for (size_t k = 0; k < ratios.size(); ++k) {
        size_t at = 12 + k;
        if (at < goalConstants.size()) goalConstants[at] = ratios[k].goal;
    }
}

float percentOfGoal(float share, float goal, int base) {
    if (!(goal > 0)) return 0.0f;
    return static_cast<float>(base) * share / goal;
}

}  // namespace dietrix::diet
