#include "app/programs.h"

#include "common/handovers.h"
#include "diet/diet_program.h"
#include "editor/comments_editor.h"
#include "fitness/fitness_program.h"
#include "launcher/program_selection.h"
#include "sort/sort_program.h"

namespace dietrix {

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    r.add({program::Launcher, tiers::Launcher, launcher::runProgramSelection});
    r.add({program::Diet, tiers::Diet, diet::runDietProgram});
    r.add({program::DataBaseEditor, tiers::DataBaseEditor, launcher::runModProgram});
    r.add({program::Fitness, tiers::Fitness, fitness::runFitnessProgram});
    r.add({program::Editor, tiers::Editor, editor::runCommentsEditor});
    r.add({program::Sort, tiers::Sort, sort::runSortProgram});
    return r;
}

}  // namespace dietrix
