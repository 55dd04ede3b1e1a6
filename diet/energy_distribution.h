#pragma once
// The energy distribution: stacked columns of the energy shares of protein, fat and carbohydrate
// (actual beside goal) and of the fat kinds (actual beside goal, the actual column scaled against
// the goal), with the CSI and the P:S ratio.
#include "common/runner.h"
#include "diet/data/derived_measures.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Heights in rows of the fat goal column (g) and the fat actual column (a) for a FAT share.
int fatGoalHeight(int fatShare, double fatGoal);
int fatActualHeight(int fatShare, int goalHeight, double fatGoal);

// Shows the screen for the current values until Enter or Esc.
void runEnergyDistribution(Session& session, DietState& state, const CountBasis& basis);

}  // namespace dietrix::diet
