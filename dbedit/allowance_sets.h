#pragma once
// The allowance sets of "rda3vals" as the editor changes them: read and committed with the food
// files' set, so that a kill leaves the whole old or the whole new file.
#include <filesystem>
#include <string>
#include <vector>

#include "diet/data/allowances.h"
#include "diet/data/food_record.h"

namespace dietrix::dbedit {

// The allowance type prompt takes the numbers 1 to 49, so the file holds at most 49 sets.
inline constexpr int kMaxAllowanceSets = diet::kAllowanceTypeLimit;

std::vector<diet::AllowanceRecord> readAllowanceSets(const std::filesystem::path& dir);
void commitAllowanceSets(const std::filesystem::path& dir,
                         const std::vector<diet::AllowanceRecord>& sets);

// A copy of `from` under `name`: the values and the spare bytes, but no life-stage group (the
// head bytes are blank), since the copy is made for someone else.
diet::AllowanceRecord copiedSet(const diet::AllowanceRecord& from, const std::string& name);

// The record with `values` (by slot; negative: no allowance) in place of the slots whose value
// changed; the words of the others stay exactly as they were.
void setAllowanceValues(diet::AllowanceRecord& record,
                        const std::array<float, diet::kValueSlots>& values);

}  // namespace dietrix::dbedit
