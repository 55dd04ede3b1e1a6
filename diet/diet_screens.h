#pragma once
// The screens of the diet program that call one another (the food entry and the graphic analysis
// each open the other) reach one another through this table, so that each screen's code stays in
// its own file and none includes another's. The program run owns the table and passes it down;
// tests pass one with stand-ins. An empty entry is a screen that is not built, and its key beeps.
#include <functional>

#include "common/runner.h"
#include "diet/data/diet_state.h"  // DietState and AnalysisSubject

namespace dietrix::diet {

// 0: main menu [2] / letter A; 1: letter G, look at one food; 2: from the graphic analysis.
enum class FoodEntryMode { Enter = 0, LookAt = 1, FromAnalysis = 2 };

struct DietScreens;

// The food entry; `analysisKey` is 'A', 'L' or 'M' in mode 2, else 0.
using FoodEntryFn =
    std::function<void(Session&, DietState&, const DietScreens&, FoodEntryMode, char analysisKey)>;
// The graphic analysis of the diet (letter H, main menu [4]) or of the food just read.
using GraphicAnalysisFn =
    std::function<void(Session&, DietState&, const DietScreens&, AnalysisSubject)>;
// The allowance type prompt and the allowance values editor (letter P, main menu [1]).
using AllowanceSelectionFn = std::function<void(Session&, DietState&)>;

struct DietScreens {
    FoodEntryFn foodEntry;
    GraphicAnalysisFn graphicAnalysis;
    AllowanceSelectionFn allowanceSelection;
};

// Every screen of the diet program, as the suite runs it.
DietScreens dietProgramScreens();

}  // namespace dietrix::diet
