#pragma once
// What makes a food or allowance record unusable, in words a counsellor understands. The build
// refuses such records and the check reports them.
#include <string>
#include <vector>

#include "diet/data/food_record.h"

namespace dietrix::tools {

// Portion code, category and source out of range, not whole or without data (the programs would
// show code 0), and a portion weight that is missing or 0 (the food could not be scaled).
std::vector<std::string> foodCodeProblems(const diet::FoodRecord& record);

// A name holding control characters, and an energy allowance (slot 3) outside 500-10000 kcal,
// which no real allowance set has and a garbled record easily does.
std::vector<std::string> allowanceProblems(const diet::AllowanceRecord& record);

// Whether every byte of a name can be shown: no control characters.
bool readableName(const std::string& name);

}  // namespace dietrix::tools
