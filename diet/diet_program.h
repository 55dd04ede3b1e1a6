#pragma once
// The diet analysis program: start-up, the main screen with its two menus, and the ways out.
#include <string>

#include "common/handovers.h"
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/diet_screens.h"

namespace dietrix::diet {

// Runs the program until it hands over; returns the program to start next ("" ends the suite).
// Every screen of the program is built in.
std::string runDietProgram(Session& session);
// The same with the screens it opens taken from `screens` (tests put stand-ins there).
std::string runDietProgramWith(Session& session, const DietScreens& screens);

// A first start: a fresh working state with every default, the "menus" file, the food index with
// the category tables and allowance record 1.
DietState& startAfresh(Session& session);

}  // namespace dietrix::diet
