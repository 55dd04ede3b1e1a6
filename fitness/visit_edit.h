#pragma once
// Changing and deleting a visit of the client in memory (update menu B and C). A visit is chosen
// in the visit list with the arrows; the visit files are written when the change is complete.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// The weight or the date of one visit, with the checks of a new visit: a weight of 80-480
// pounds, a calendar date after the visit before it and before the one after it.
void changeVisitScreen(FitnessState& state);

// Any visit but the starting one, after a Y to "Delete visit N of DATE? (Y/N)"; the later
// visits move up.
void deleteVisitScreen(FitnessState& state);

}  // namespace dietrix::fitness
