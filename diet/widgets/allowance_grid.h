#pragma once
// The allowance values editor: a three-column grid of the allowances of value slots 3-60 that the
// arrow keys step through, each value typed on the prompt line. The diet program edits the set it
// analyses with it, the food data base editor the sets of the allowance file.
#include <array>
#include <string>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/food_record.h"

namespace dietrix::diet {

using AllowanceValues = std::array<float, kValueSlots>;  // by value slot; negative: no allowance

// The grid cell of column 1-3 and row 1-20 holds value slot row + 2 + 20 x (column - 1); slots
// above 60 are empty cells.
int allowanceGridSlot(int column, int row);

// How the editing ended: Esc, N (rename) or P (print) when they are offered, Enter on an empty
// entry, or the last cell passed.
enum class AllowanceGridEnd { Escape, Rename, Print, Done, RunOut };

// The whole grid under the title `title` (row 1).
void drawAllowanceGrid(Ui& ui, const Tier1& config, const AllowanceValues& values,
                       const std::string& title);

// Edits `values` in the grid drawn by drawAllowanceGrid. With `renameAndPrint`, N and P end the
// editing (the prompt offers them); without, they are refused.
AllowanceGridEnd editAllowanceGrid(Ui& ui, const Tier1& config, AllowanceValues& values,
                                   bool renameAndPrint);

}  // namespace dietrix::diet
