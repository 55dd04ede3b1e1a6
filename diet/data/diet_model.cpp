#include "diet/data/diet_model.h"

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

DietError addFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion, int mealCode) {
    if (diet.count >= kDietCapacity) return DietError::DietFull;
    DietFood f;
    if (DietError e = prepareFood(food, portion, mealCode, f); e != DietError::None) return e;
    diet.foods[diet.count + 1] = std::move(f);
    ++diet.count;
    // Adding in order gives the same sums as summing all foods afresh.
    recomputeTotals(diet);
    return DietError::None;
}

DietError viewFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion) {
    return prepareFood(food, portion, kNoMealCode, diet.foods[0]);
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
    takePortion(diet.foods[position], portion);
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

void multiplyDiet(Diet& diet, float factor) {
    multiplyTotals(diet, factor);
    diet.totalsMultipliedBy.push_back(factor);
    for (int p = 1; p <= diet.count; ++p) {
        multiplyFood(diet.foods[p], factor);
        diet.foods[p].multipliedBy.push_back(factor);
    }
}

std::string averagedDietName(std::string_view name, char sign, std::string_view typed) {
    return std::string(name.substr(0, 19)) + sign + std::string(typed);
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
