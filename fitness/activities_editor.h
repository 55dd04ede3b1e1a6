#pragma once
// Main menu I: the activities of the activity file listed, added, changed (name, MET value) and
// deleted; the file is written after each change.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

void activitiesEditor(FitnessState& state);

}  // namespace dietrix::fitness
