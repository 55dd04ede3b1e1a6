#pragma once
// The "Select Nutrients" screen of the value table: a grid of the 62 value slots on which up to
// five are chosen and numbered.
#include <vector>

#include "common/common_area.h"
#include "common/ui.h"

namespace dietrix::sort {

inline constexpr const char* kSelectNutrientsTitle = "Select Nutrients";

// Edits `choice` (value slots in choice order, kept for the run) with at most `max` entries.
// Returns false when Esc abandons the table.
bool selectNutrients(Ui& ui, const Tier1& names, std::vector<int>& choice, int max);

}  // namespace dietrix::sort
