#include "app/programs.h"

#include "common/handovers.h"
#include "dbedit/dbedit_program.h"
#include "diet/diet_program.h"
#include "editor/comments_editor.h"
#include "fitness/fitness_program.h"
#include "launcher/program_selection.h"
#include "sort/sort_program.h"

namespace dietrix {

namespace {

// Choice 6: an external program where the installation names one, else the suite's own editor.
std::string runDataBaseProgram(Session& session) {
    if (launcher::externalModProgramNamed()) return launcher::runModProgram(session);
    return dbedit::runDataBaseEditor(session);
}

}  // namespace

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    r.add({program::Launcher, tiers::Launcher, launcher::runProgramSelection});
    r.add({program::Diet, tiers::Diet, diet::runDietProgram});
    r.add({program::DataBaseEditor, tiers::DataBaseEditor, runDataBaseProgram});
    r.add({program::Fitness, tiers::Fitness, fitness::runFitnessProgram});
    r.add({program::Editor, tiers::Editor, editor::runCommentsEditor});
    r.add({program::Sort, tiers::Sort, sort::runSortProgram});
    return r;
}

}  // namespace dietrix
