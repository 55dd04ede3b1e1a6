#pragma once
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Draws the main menu with the client summary line when a client is in memory, and the prompt.
void drawMainMenu(FitnessState& state);

}  // namespace dietrix::fitness
