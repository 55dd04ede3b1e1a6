#pragma once
// The weekly activity schedule: activities selected for the client with the kcalories an hour
// each burns at the client's weight, the list of the selection, and the special instructions
// screen.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Main menu F; the caller has made sure a client is in memory and activities are loaded.
void weeklyActivitySchedule(FitnessState& state);

}  // namespace dietrix::fitness
