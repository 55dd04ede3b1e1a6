#pragma once
// Main menu [1] "Select RDA Type and Values": the allowance type prompt, then the allowance values
// editor, a three-column grid of the allowances of nutrients 1-58 that the arrow keys step through.
// The changed values hold in the working state only; the allowance file is never written.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

void runAllowanceSelection(Session& session, DietState& state);

// The grid cell of column 1-3 and row 1-20 holds value slot row + 2 + 20 x (column - 1); slots
// above 60 are empty cells.
int allowanceGridSlot(int column, int row);

}  // namespace dietrix::diet
