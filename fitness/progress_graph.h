#pragma once
// The progress graph: the desired weight line of asterisks over the plan's days and a plus sign
// for each visit at its weight and date, with the weight scale and dates written downwards.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Main menu G; the caller has made sure a client is in memory.
void progressGraph(FitnessState& state);

}  // namespace dietrix::fitness
