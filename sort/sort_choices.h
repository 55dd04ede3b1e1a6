#pragma once
// The first choice screen of each sort mode (a value slot, an exchange group, an energy share or
// ratio) and the direction question.
#include <optional>

#include "common/common_area.h"
#include "common/ui.h"
#include "sort/sort_order.h"
#include "sort/sort_table.h"

namespace dietrix::sort {

// Drawn below the title box that the caller put up; nothing when Esc backs up.
std::optional<SortChoice> chooseSortSubject(Ui& ui, SortMode mode, const Tier1& names,
                                            const Tier2& config);

// "Sort from most to least (y/n) ?" under the title box of `heading`; nothing on Esc.
std::optional<Direction> chooseDirection(Ui& ui, const std::string& heading);

}  // namespace dietrix::sort
