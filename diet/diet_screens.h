#pragma once
// The screens of the diet program reach one another through this table, so that each screen's
// code stays in its own file and none includes another's. app/programs.cpp fills it; an empty
// entry is a screen that is not built, and its key beeps.
#include <functional>

#include "common/runner.h"
#include "diet/data/diet_state.h"  // DietState and AnalysisSubject

namespace dietrix::diet {

// 0: main menu [2] / letter A; 1: letter G, look at one food; 2: from the graphic analysis.
enum class FoodEntryMode { Enter = 0, LookAt = 1, FromAnalysis = 2 };

struct DietScreens {
    // The food entry; `analysisKey` is 'A', 'L' or 'M' in mode 2, else 0.
    std::function<void(Session&, DietState&, FoodEntryMode mode, char analysisKey)> foodEntry;
    // The graphic analysis of the diet (letter H, main menu [4]) or of the food just read.
    std::function<void(Session&, DietState&, AnalysisSubject)> graphicAnalysis;
    // The allowance type prompt and the allowance values editor (letter P, main menu [1]).
    std::function<void(Session&, DietState&)> allowanceSelection;
};

DietScreens& dietScreens();

}  // namespace dietrix::diet
