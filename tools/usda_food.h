#pragma once
// A food as the USDA Standard Reference publishes it, before it becomes a food record: the values
// per 100 grams by value slot and the household measures.
#include <array>
#include <string>
#include <vector>

#include "diet/data/food_record.h"

namespace dietrix::tools {

struct UsdaMeasure {
    double amount = 1;  // "0.5" cup
    std::string name;   // "cup, chopped"
    double grams = 0;   // grams of `amount` of it
};

struct UsdaFood {
    std::string ndb;   // the five-digit NDB number, "01001"
    std::string name;  // the description as published, upper and lower case
    int group = 0;     // USDA food group 1-36, 0 when unknown
    std::array<double, diet::kValueSlots> per100g;  // by value slot; negative: no data
    std::vector<UsdaMeasure> measures;              // in the order USDA lists them

    UsdaFood() { per100g.fill(-1); }
};

}  // namespace dietrix::tools
