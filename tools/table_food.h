#pragma once
// A food as a food composition table publishes it, before it becomes a food record: the values
// per 100 grams by value slot and the household measures.
#include <array>
#include <string>
#include <vector>

#include "diet/data/food_record.h"

namespace dietrix::tools {

struct TableMeasure {
    double amount = 1;  // "0.5" cup
    std::string name;   // "cup, chopped"
    double grams = 0;   // grams of `amount` of it
};

struct TableFood {
    std::string ndb;   // the five-digit NDB number, "01001"
    std::string name;  // the description as published, upper and lower case
    int group = 0;     // USDA food group 1-36 (other tables are mapped onto these), 0 when unknown
    std::array<double, diet::kValueSlots> per100g;  // by value slot; negative: no data
    std::vector<TableMeasure> measures;             // in the order USDA lists them

    TableFood() { per100g.fill(-1); }
};

}  // namespace dietrix::tools
