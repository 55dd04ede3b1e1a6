#pragma once
// Main menu H: the client's activities with the minutes spent on each a day or a week, the
// kcalories they burn at the client's weight, and how that compares with the maintenance kcal.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// The caller has made sure a client is in memory.
void energyExpenditures(FitnessState& state);

}  // namespace dietrix::fitness
