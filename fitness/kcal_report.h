#pragma once
// The kcal requirements report: the energy computations of the client in memory in plain
// words, written to the screen line by line as a console report.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Main menu E; the caller has made sure a client is in memory.
void kcalRequirementsReport(FitnessState& state);

}  // namespace dietrix::fitness
