#include "diet/diet_screens.h"

#include "diet/allowance_editor.h"
#include "diet/food_entry_screen.h"
#include "diet/graphic_analysis.h"

namespace dietrix::diet {

DietScreens dietProgramScreens() {
    DietScreens screens;
    screens.foodEntry = runFoodEntry;
    screens.graphicAnalysis = runGraphicAnalysis;
    screens.allowanceSelection = runAllowanceSelection;
    return screens;
}

}  // namespace dietrix::diet
