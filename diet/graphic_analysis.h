#pragma once
// The graphic analysis: one row per nutrient of the display list with its bar of the per cent of
// the allowance and its value columns, for the diet, one meal of it, or one food.
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/diet_screens.h"

namespace dietrix::diet {

// Runs the screen until Esc. For the diet (main menu [4]) the values are the diet totals; for a
// single food they are those of the food looked at (diet position 0).
void runGraphicAnalysis(Session& session, DietState& state, const DietScreens& screens,
                        AnalysisSubject subject);

}  // namespace dietrix::diet
