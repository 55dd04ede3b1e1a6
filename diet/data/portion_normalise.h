#pragma once
// After the whole diet was divided or multiplied, each food's amount and unit are rewritten into a
// readable size: volumes climb or descend the volume chain, weights and counts become grams,
// ounces, pounds or kilos by the food's gram weight.
#include <string>

#include "diet/data/units.h"

namespace dietrix::diet {

struct NormalisedPortion {
    float amount = 0;
    std::string portionText;  // 14 characters
    bool stop = false;        // the text held "/": neither this food nor a later one is changed
};

// One food: its amount, portion text and gram weight.
NormalisedPortion normalisePortion(float amount, const std::string& portionText, float gramWeight,
                                   const UnitTables& tables = UnitTables{});

}  // namespace dietrix::diet
