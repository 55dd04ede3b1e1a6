#pragma once
// What the nutrient sort ranks on, and the sort table computed from the foods of a scope.
#include <optional>
#include <string>
#include <vector>

#include "common/common_area.h"
#include "sort/scope_foods.h"
#include "sort/sort_order.h"

namespace dietrix::sort {

// From the menu letter: J one value slot, K one exchange group, L an energy share or a ratio.
enum class SortMode { Nutrient = 1, Exchange = 2, Ratio = 3 };

// What the values of a food are taken per: its portion as stored, 100 grams, or 100 kcal (the
// nutrient density).
enum class Basis { Portion, Per100Grams, Per100Kcal };

// "per portion", "per 100 g", "per 100 kcal".
std::string basisText(Basis basis);
// Per portion, per 100 g, per 100 kcal in turn.
Basis nextBasis(Basis basis);

struct SortChoice {
    SortMode mode = SortMode::Nutrient;
    int slot = 0;       // Nutrient: value slot 0-61 (61 the CSI)
    int group = 1;      // Exchange: group 1-6
    int numerator = 0;  // Ratio: value slots of the two members
    int denominator = 0;
    double factor = 1;         // Ratio: the energy factor of an energy share (options 1-4), else 1
    bool energyShare = false;  // Ratio: one of options 1-4 (the numerator counts in kcal)
    std::string label;         // the name of what is sorted on, for titles and headings
    Basis basis = Basis::Portion;  // value slots and exchange groups only; ratios stay per portion
};

// An option of the ratio choice: options 1-4 the energy shares of protein, carbohydrate, fat and
// alcohol, then one per configured ratio.
struct RatioOption {
    std::string text;  // as listed behind "<n>  "
    int numerator = 0;
    int denominator = 0;
    double factor = 1;
    bool energyShare = false;
};

std::vector<RatioOption> ratioOptions(const Tier1& names, const Tier2& config);

// The name of a value slot without a trailing "+", empty for a slot outside 0-61.
std::string slotName(const Tier1& names, int slot);

// The key of a ratio: -1 when both values are missing, b / a when both are above 0, else 0.
double ratioKey(double b, double a);

// The factor that turns the values of a food's portion into those of `basis`: 1 per portion,
// 100 / grams per 100 g, 100 / kcal per 100 kcal; nothing when the food has no weight or no
// energy above 0 for it.
std::optional<double> basisFactor(const FoodValues& food, Basis basis);

// The value slots a sort reads: the slot sorted on, or the two members of a ratio.
ValueSlots sortSlots(const SortChoice& choice);

// The entry of one food; `exchangeStep` is the multiple exchange values are rounded to.
SortEntry sortEntry(const FoodValues& food, const SortChoice& choice, double exchangeStep);

std::vector<SortEntry> sortTable(const std::vector<FoodValues>& foods, const SortChoice& choice,
                                 double exchangeStep);

// The sort table of the foods of a list as the reader gives them; `listed` becomes the food of each
// entry, in the same order.
std::vector<SortEntry> readSortTable(FoodReader& reader, const std::vector<ScopeFood>& foods,
                                     const SortChoice& choice, double exchangeStep,
                                     std::vector<ScopeFood>& listed);

}  // namespace dietrix::sort
