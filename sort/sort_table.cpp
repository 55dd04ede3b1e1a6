#include "sort/sort_table.h"

#include <algorithm>

#include "diet/data/derived_measures.h"
#include "sort/listing_format.h"

namespace dietrix::sort {

namespace {

constexpr int kNamedSlots = 62;

float valueOf(const diet::SlotValues& values, int slot) {
    return slot >= 0 && slot < diet::kValueSlots ? values[slot] : -1.0f;
}

std::string listEntry(const std::vector<std::string>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : std::string();
}

}  // namespace

std::string slotName(const Tier1& names, int slot) {
    if (slot < 0 || slot >= kNamedSlots) return "";
    return withoutTrailingPlus(listEntry(names.nutrientNames, slot));
}

std::vector<RatioOption> ratioOptions(const Tier1& names, const Tier2& config) {
    std::vector<RatioOption> options;
    const int shareSlots[4] = {diet::kSlotProtein, diet::kSlotCarbohydrate, diet::kSlotFat,
                               diet::kSlotAlcohol};
    const double defaults[4] = {4, 4, 9, 7};
    for (int k = 0; k < 4; ++k) {
        RatioOption o;
        o.numerator = shareSlots[k];
        o.denominator = diet::kSlotEnergy;
        o.energyShare = true;
        o.factor = k < static_cast<int>(config.energyFactors.size()) ? config.energyFactors[k]
                                                                     : defaults[k];
        o.text = slotName(names, o.numerator) + " (" +
                 listEntry(names.nutrientAbbrevs, diet::kSlotEnergy) +
                 "):" + slotName(names, diet::kSlotEnergy);
        options.push_back(o);
    }
    const std::vector<int>& list = config.ratioList;
    const int r =
        list.empty() ? 0 : std::clamp(list[0], 0, (static_cast<int>(list.size()) - 1) / 2);
    for (int i = 1; i <= r; ++i) {
        RatioOption o;
        o.numerator = list[2 * i - 1];
        o.denominator = list[2 * i];
        o.text = slotName(names, o.numerator) + ":" + slotName(names, o.denominator);
        options.push_back(o);
    }
    return options;
}

std::string basisText(Basis basis) {
    switch (basis) {
        case Basis::Portion:
            return "per portion";
        case Basis::Per100Grams:
            return "per 100 g";
        case Basis::Per100Kcal:
            return "per 100 kcal";
    }
    return "";
}

Basis nextBasis(Basis basis) {
    switch (basis) {
        case Basis::Portion:
            return Basis::Per100Grams;
        case Basis::Per100Grams:
            return Basis::Per100Kcal;
        case Basis::Per100Kcal:
            return Basis::Portion;
    }
    return Basis::Portion;
}

std::optional<double> basisFactor(const FoodValues& food, Basis basis) {
    switch (basis) {
        case Basis::Portion:
            return 1.0;
        case Basis::Per100Grams: {
            const double grams = food.values[diet::kSlotWeight];
            if (!(grams > 0)) return std::nullopt;
            return 100 / grams;
        }
        case Basis::Per100Kcal: {
            const double kcal = food.values[diet::kSlotEnergy];
            if (!(kcal > 0)) return std::nullopt;
            return 100 / kcal;
        }
    }
    return std::nullopt;
}

double ratioKey(double b, double a) {
    if (a < 0 && b < 0) return -1;
    if (a > 0 && b > 0) return b / a;
    return 0;
}

ValueSlots sortSlots(const SortChoice& choice) {
    ValueSlots slots;
    const auto add = [&slots](int slot) {
        if (slot >= 0 && slot < diet::kValueSlots) slots.set(static_cast<size_t>(slot));
    };
    if (choice.mode != SortMode::Ratio && choice.basis != Basis::Portion) {
        add(diet::kSlotWeight);
        add(diet::kSlotEnergy);
    }
    switch (choice.mode) {
        case SortMode::Nutrient:
            add(choice.slot);
            break;
        case SortMode::Exchange:
            break;
        case SortMode::Ratio:
            add(choice.numerator);
            add(choice.denominator);
            break;
    }
    return slots;
}

SortEntry sortEntry(const FoodValues& food, const SortChoice& choice, double exchangeStep) {
    SortEntry e;
    e.reference = food.reference;
    std::optional<double> factor = 1.0;
    if (choice.mode != SortMode::Ratio) {
        factor = basisFactor(food, choice.basis);
        if (!factor) {
            e.unrated = true;
            e.key = -1;
            return e;
        }
    }
    switch (choice.mode) {
        case SortMode::Nutrient: {
            // Single precision, as the values are kept; missing values stay -1.
            const float v = valueOf(food.values, choice.slot);
            e.key = v < 0 || *factor == 1.0 ? v : static_cast<float>(v * *factor);
            break;
        }
        case SortMode::Exchange:
            if (choice.group >= 1 && choice.group <= diet::kExchangeGroups) {
                e.key = roundToStep(food.exchange[choice.group - 1] * *factor, exchangeStep);
            }
            break;
        case SortMode::Ratio: {
            // Single precision, as the values are kept.
            float b = valueOf(food.values, choice.numerator) * static_cast<float>(choice.factor);
            float a = valueOf(food.values, choice.denominator);
            e.first = b;
            e.second = a;
            e.key = static_cast<float>(ratioKey(b, a));
            break;
        }
    }
    return e;
}

std::vector<SortEntry> sortTable(const std::vector<FoodValues>& foods, const SortChoice& choice,
                                 double exchangeStep) {
    std::vector<SortEntry> table;
    table.reserve(foods.size());
    for (const FoodValues& f : foods) table.push_back(sortEntry(f, choice, exchangeStep));
    return table;
}

std::vector<SortEntry> readSortTable(FoodReader& reader, const std::vector<ScopeFood>& foods,
                                     const SortChoice& choice, double exchangeStep,
                                     std::vector<ScopeFood>& listed) {
    std::vector<SortEntry> table;
    table.reserve(foods.size());
    listed.clear();
    listed.reserve(foods.size());
    const int exchangeGroup = choice.mode == SortMode::Exchange ? choice.group : 0;
    FoodValues food;
    for (const ScopeFood& f : foods) {
        if (!reader.readKeyValues(f, food, exchangeGroup)) continue;
        table.push_back(sortEntry(food, choice, exchangeStep));
        listed.push_back(f);
    }
    return table;
}

}  // namespace dietrix::sort
