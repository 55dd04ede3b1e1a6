#pragma once
// The nutrient sort: ranks the foods of the data base, of a category or of the current diet by
// one value slot, exchange group, energy share or ratio and lists them page by page.
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "sort/sort_table.h"

namespace dietrix::sort {

// Runs the sort of `mode` until it is done or backed out of; the caller then hands back.
void runNutrientSort(Session& session, diet::DietState& state, SortMode mode);

}  // namespace dietrix::sort
