#include "app/programs.h"

#include "diet/allowance_editor.h"
#include "diet/diet_program.h"
#include "diet/diet_screens.h"
#include "diet/food_entry_screen.h"
#include "diet/graphic_analysis.h"
#include "editor/comments_editor.h"
#include "fitness/fitness_program.h"
#include "launcher/program_selection.h"
#include "sort/sort_program.h"

namespace dietrix {

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    // name, tiers held, run
    r.add({"dqintro", 2, launcher::runProgramSelection});
    r.add({"dqprog", 3, diet::runDietProgram});
    diet::dietScreens().foodEntry = diet::runFoodEntry;
    diet::dietScreens().graphicAnalysis = diet::runGraphicAnalysis;
    diet::dietScreens().allowanceSelection = diet::runAllowanceSelection;
    r.add({"dqmod", 2, launcher::runModProgram});
    r.add({"dqtrim", 1, runFitnessProgram});
    r.add({"dqwp", 3, runCommentsEditor});
    r.add({"dqprog2", 3, sort::runSortProgram});
    return r;
}

}  // namespace dietrix
