#include "diet/data/diet_model.h"

#include <algorithm>
#include <cmath>

#include "diet/data/portion_normalise.h"
#include "diet/data/screen_number.h"

namespace dietrix::diet {

namespace {

constexpr std::string_view kMealLetters = "BMLADE ";

std::string rightJustified(int v, int width) {
    std::string s = std::to_string(v);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), ' ') + s;
}

// Values 0-60 above 0 are multiplied by the factor; 0 and missing values stay as they are.
void scaleInto(DietFood& f) {
    f.values = f.recordValues;
    for (int s = 0; s <= kLastTotalSlot; ++s) {
        if (f.values[s] > 0) f.values[s] *= f.scaleFactor;
    }
    f.values[kSlotCsi] = foodCsi(f.values);
    for (int k = 0; k < kExchangeGroups; ++k) f.exchange[k] = f.recordExchange[k] * f.scaleFactor;
    f.gramWeight = f.values[kSlotWeight];
}

void takePortion(DietFood& f, const PortionChoice& portion) {
    f.serving = portion.amount;
    f.portionText = paddedPortionText(portion.portionText);
    f.scaleFactor = portion.scaleFactor;
    f.entryUnit = portion.unit;
    f.entryAmount = portion.amountEntered;
    f.entryScaleFactor = portion.scaleFactor;
    f.entryMeasureName = portion.measureName;
    f.entryMeasureGrams = portion.measureGrams;
    f.multipliedBy.clear();
    scaleInto(f);
}

}  // namespace

const char* dietErrorMessage(DietError error) {
    switch (error) {
        case DietError::None:
            return "";
        case DietError::DietFull:
            return "The diet holds 20 foods; no more can be added.";
        case DietError::NoPortionWeight:
            return "This food has no portion weight and cannot be measured.";
        case DietError::NoSuchPosition:
            return "There is no such food in the diet.";
        case DietError::ServingTooLarge:
            return "A serving may not pass 999900: nothing was changed.";
        case DietError::TotalTooLarge:
            return "A total of the diet may not pass 9999000: nothing was changed.";
    }
    return "";
}

int mealCodeFromEntry(std::string_view text) {
    if (text.empty()) return kNoMealCode;
    char c = text.back();
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return kMealLetters.find(c) != std::string_view::npos ? c : kNoMealCode;
}

DietError prepareFood(const DecodedFood& food, const PortionChoice& portion, int mealCode,
                      DietFood& out) {
    if (!(food.portionWeight() > 0)) return DietError::NoPortionWeight;
    DietFood f;
    f.itemNumber = food.itemNumber;
    f.mealCode = mealCode;
    f.name = food.record.name;
    f.recordValues = food.values;
    f.recordExchange = food.exchange;
    f.portionCode = food.portionCode;
    f.category = food.category;
    f.source = food.source;
    takePortion(f, portion);
    out = std::move(f);
    return DietError::None;
}

DietError servingFits(const Diet& diet, const DietFood& food, int position) {
    // The comparisons are written so that a NaN fails them too.
    if (!(food.serving <= kLargestServing)) return DietError::ServingTooLarge;
    SlotTotals totals{};
    MissingCounts missing{};
    std::array<float, kExchangeGroups> exchange{};
    if (position != 0) {
        for (int p = 1; p <= diet.count; ++p) {
            if (p != position) addContribution(diet.foods[p], totals, missing, exchange);
        }
    }
    addContribution(food, totals, missing, exchange);
    for (int s = 0; s <= kLastTotalSlot; ++s) {
        if (!(totals[s] <= kLargestTotal)) return DietError::TotalTooLarge;
    }
    if (!(std::fabs(food.values[kSlotCsi]) <= kLargestTotal)) return DietError::TotalTooLarge;
    for (float e : exchange) {
        if (!(std::fabs(e) <= kLargestTotal)) return DietError::TotalTooLarge;
    }
    return DietError::None;
}

DietError addFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion, int mealCode,
                  int capacity) {
    if (diet.count >= std::min(capacity, kMostDietFoods)) return DietError::DietFull;
    DietFood f;
    if (DietError e = prepareFood(food, portion, mealCode, f); e != DietError::None) return e;
    if (DietError e = servingFits(diet, f, diet.count + 1); e != DietError::None) return e;
    diet.foods[diet.count + 1] = std::move(f);
    ++diet.count;
    // Adding in order gives the same sums as summing all foods afresh.
    recomputeTotals(diet);
    return DietError::None;
}

DietError viewFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion) {
    DietFood f;
    if (DietError e = prepareFood(food, portion, kNoMealCode, f); e != DietError::None) return e;
    if (DietError e = servingFits(diet, f, 0); e != DietError::None) return e;
    diet.foods[0] = std::move(f);
    return DietError::None;
}

DietError removeFood(Diet& diet, int position) {
    if (position < 1 || position > diet.count) return DietError::NoSuchPosition;
    for (int p = position; p < diet.count; ++p) diet.foods[p] = std::move(diet.foods[p + 1]);
    diet.foods[diet.count] = DietFood{};
    --diet.count;
    recomputeTotals(diet);
    return DietError::None;
}

DietError changeServing(Diet& diet, int position, const PortionChoice& portion) {
    if (position < 1 || position > diet.count) return DietError::NoSuchPosition;
    if (!(diet.foods[position].recordValues[kSlotWeight] > 0)) return DietError::NoPortionWeight;
    DietFood changed = diet.foods[position];
    takePortion(changed, portion);
    if (DietError e = servingFits(diet, changed, position); e != DietError::None) return e;
    diet.foods[position] = std::move(changed);
    recomputeTotals(diet);
    return DietError::None;
}

void recomputeTotals(Diet& diet) {
    diet.totals.fill(0);
    diet.missing.fill(0);
    diet.exchangeTotals.fill(0);
    diet.totalsMultipliedBy.clear();
    for (int p = 1; p <= diet.count; ++p) {
        addContribution(diet.foods[p], diet.totals, diet.missing, diet.exchangeTotals);
    }
    diet.totals[kSlotCsi] = totalsCsi(diet.totals, diet.missing, diet.count);
}

void addContribution(const DietFood& f, SlotTotals& totals, MissingCounts& missing,
                     std::array<float, kExchangeGroups>& exchangeTotals) {
    for (int s = 0; s <= kLastTotalSlot; ++s) {
        if (f.values[s] > 0) {
            totals[s] += f.values[s];
        } else if (f.values[s] < 0) {
            ++missing[s];
        }
    }
    for (int k = 0; k < kExchangeGroups; ++k) exchangeTotals[k] += f.exchange[k];
}

void multiplyFood(DietFood& f, float factor) {
    f.serving *= factor;
    f.gramWeight *= factor;
    f.scaleFactor *= factor;
    for (int s = 0; s <= kLastTotalSlot; ++s) {
        if (f.values[s] > 0) f.values[s] *= factor;
    }
    f.values[kSlotCsi] = foodCsi(f.values);
    for (float& e : f.exchange) e *= factor;
}

void multiplyTotals(Diet& diet, float factor) {
    for (double& t : diet.totals) t *= factor;
    for (float& e : diet.exchangeTotals) e *= factor;
}

DietError multiplyDiet(Diet& diet, float factor) {
    // Checked in the precision the values are kept in, before anything changes.
    for (int p = 1; p <= diet.count; ++p) {
        if (!(diet.foods[p].serving * factor <= kLargestServing)) {
            return DietError::ServingTooLarge;
        }
    }
    for (double t : diet.totals) {
        if (!(std::fabs(t * factor) <= kLargestTotal)) {
            return DietError::TotalTooLarge;
        }
    }
    for (float e : diet.exchangeTotals) {
        if (!(std::fabs(e * factor) <= kLargestTotal)) return DietError::TotalTooLarge;
    }
    multiplyTotals(diet, factor);
    diet.totalsMultipliedBy.push_back(factor);
    for (int p = 1; p <= diet.count; ++p) {
        multiplyFood(diet.foods[p], factor);
        diet.foods[p].multipliedBy.push_back(factor);
    }
    return DietError::None;
}

namespace {

constexpr size_t kKeptNameLength = 19;

bool isSign(char c) {
    return c == 'x' || c == '/';
}

bool isFactorDigit(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// The number a typed factor begins with, as typed: "12" of "12", "1" of "1e3", "2.5" of " 2.5".
std::string_view factorText(std::string_view typed) {
    size_t from = 0;
    while (from < typed.size() && typed[from] == ' ') ++from;
    size_t to = from;
    while (to < typed.size() && isFactorDigit(typed[to])) ++to;
    return typed.substr(from, to - from);
}

// Where the factors at the end of a name begin ("Untitledx3/2" gives 8).
size_t factorsStart(std::string_view name) {
    size_t start = name.size();
    while (true) {
        size_t j = start;
        while (j > 0 && isFactorDigit(name[j - 1])) --j;
        if (j == start || j == 0 || !isSign(name[j - 1])) return start;
        start = j - 1;
    }
}

}  // namespace

namespace {

// The name cut to `keep` characters: whole factors go from the front of its history, so that no
// factor is shown that was not applied; a name that is still too long without them is cut.
std::string keptName(std::string_view name, size_t keep) {
    if (name.size() <= keep) return std::string(name);
    const size_t start = factorsStart(name);
    std::string_view base = name.substr(0, start);
    std::string_view history = name.substr(start);
    while (!history.empty() && base.size() + history.size() > keep) {
        size_t next = 1;
        while (next < history.size() && !isSign(history[next])) ++next;
        history.remove_prefix(next);
    }
    return std::string(base.substr(0, keep > history.size() ? keep - history.size() : 0)) +
           std::string(history);
}

}  // namespace

std::string averagedDietName(std::string_view name, char sign, std::string_view typed) {
    std::string_view number = factorText(typed);
    if (number.empty()) number = typed;  // nothing numeric: kept as typed
    const std::string factor = sign + std::string(number);
    if (name.size() <= kKeptNameLength) return std::string(name) + factor;
    const size_t start = factorsStart(name);
    std::string_view base = name.substr(0, start);
    std::string_view history = name.substr(start);
    while (!history.empty() && base.size() + history.size() > kKeptNameLength) {
        size_t next = 1;
        while (next < history.size() && !isSign(history[next])) ++next;
        history.remove_prefix(next);
    }
    return std::string(base.substr(0, kKeptNameLength)) + std::string(history) + factor;
}

std::string combinedDietName(std::string_view name, int days) {
    const std::string suffix = " avg " + std::to_string(days) + " days";
    const size_t keep = kLongestDietName > suffix.size() ? kLongestDietName - suffix.size() : 0;
    return keptName(name, keep) + suffix;
}

void normaliseDietPortions(Diet& diet, const UnitTables& tables) {
    for (int p = 1; p <= diet.count; ++p) {
        DietFood& f = diet.foods[p];
        NormalisedPortion n = normalisePortion(f.serving, f.portionText, f.gramWeight, tables);
        if (n.stop) return;
        f.serving = n.amount;
        f.portionText = n.portionText;
    }
}

std::string dietFullMessage(int capacity) {
    return "The diet holds " + std::to_string(capacity) + " foods; no more can be added.";
}

void clearDiet(Diet& diet) {
    diet = Diet{};
}

std::string dietLineText(const Diet& diet, int position) {
    const DietFood& f = diet.foods[position];
    std::string name = f.name.substr(0, 25);
    name.resize(25, ' ');
    char meal = f.mealCode > 32 && f.mealCode < 127 ? static_cast<char>(f.mealCode) : ' ';
    std::string line = rightJustified(position, 4) + " " + rightJustified(f.itemNumber, 4) + meal +
                       " " + name + " ";
    // A seven-digit serving starts one column early, over the blank behind the name.
    ScreenNumber serving = screenNumber(f.serving);
    line.resize(line.size() + serving.columnShift);
    line += serving.text + " ";
    // The portion text starts at column 73 whatever the width of the serving.
    line.resize(73 - 29, ' ');
    std::string portion = f.portionText.substr(0, 7);
    portion.resize(7, ' ');
    return line + portion;
}

}  // namespace dietrix::diet
