#pragma once
// Main menu K: every client file removed at once, after the counsellor types DELETE.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

void deleteAllClientsScreen(FitnessState& state);

}  // namespace dietrix::fitness
