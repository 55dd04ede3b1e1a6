#pragma once
// Main menu [1] "Select RDA Type and Values": the allowance type prompt, then the allowance values
// editor, a three-column grid of the allowances of nutrients 1-58 that the arrow keys step through.
// The changed values hold in the working state only; the allowance file is never written.
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/widgets/allowance_grid.h"

namespace dietrix::diet {

void runAllowanceSelection(Session& session, DietState& state);

// allowanceGridSlot, the grid's cells, is in diet/widgets/allowance_grid.h.

}  // namespace dietrix::diet
