#pragma once
// The update menu of the client in memory: adding a visit (weight, date, maintenance kcal) and
// changing or reviewing the client data.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Main menu C; the caller has made sure a client is in memory.
void updateMenu(FitnessState& state);

// The visits in three columns on rows 4-22 (visit 1 on row 5, visit 17 on row 21).
void drawVisitList(FitnessState& state);

}  // namespace dietrix::fitness
