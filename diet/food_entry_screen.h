#pragma once
// The food entry screen: foods are named by item number, three letters or full name (with an
// optional meal code), looked at in the food panel, given an amount and a unit, and added to the
// diet (mode 0), looked at alone (mode 1) or added, listed or modified for the graphic analysis
// (mode 2, keys A, L and M).
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/diet_screens.h"

namespace dietrix::diet {

void runFoodEntry(Session& session, DietState& state, const DietScreens& screens,
                  FoodEntryMode mode, char analysisKey);

// The screen's title: the menu entry's title, " - " and the entries basis, or for the graphic
// analysis "Adding a Food ", "Listing Foods " or "Modifying Foods " and "from Graphic Analysis".
std::string foodEntryTitle(const DietState& state, FoodEntryMode mode, char analysisKey);

}  // namespace dietrix::diet
