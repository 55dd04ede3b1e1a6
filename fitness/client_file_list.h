#pragma once
// The stored clients listed by number, name, starting date, visits and latest weight, for
// choosing one: main menu B makes it the client in memory, main menu D deletes it.
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

void selectClientFile(FitnessState& state);
void deleteClientFile(FitnessState& state);

}  // namespace dietrix::fitness
