#pragma once
// Main menu J: the program settings the counsellor may change (the kcalories a pound lost and a
// pound gained stand for, and the safe floors of the advised intake), saved in "trimsets".
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

void settingsEditor(FitnessState& state);

}  // namespace dietrix::fitness
