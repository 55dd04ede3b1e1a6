#pragma once
// The readable allowance source "allowances.tsv": one allowance set per line in record order, with
// its name, the two unused fields of the record (in hexadecimal, kept so that a dumped file builds
// back byte for byte) and the 64 daily allowances by value slot ("-": no allowance).
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_record.h"
#include "tools/food_source.h"

namespace dietrix::tools {

inline constexpr const char* kAllowanceSourceName = "allowances.tsv";

// Records must be numbered 1, 2, 3 ... in order; wrong numbers, values, names longer than 26
// characters or unreadable, and an implausible energy allowance are DataFileErrors.
std::vector<diet::AllowanceRecord> parseAllowanceSource(std::string_view content,
                                                        const std::string& fileName);

std::string writeAllowanceSource(const std::vector<diet::AllowanceRecord>& sets,
                                 const ColumnLabels& labels,
                                 const std::vector<std::string>& comment);

}  // namespace dietrix::tools
