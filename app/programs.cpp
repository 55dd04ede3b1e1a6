#include "app/programs.h"

#include "editor/comments_editor.h"
#include "fitness/fitness_program.h"
#include "launcher/program_selection.h"

namespace dietrix {

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    // name, tiers held, run
    r.add({"dqintro", 2, launcher::runProgramSelection});
    r.add({"dqmod", 2, launcher::runModProgram});
    r.add({"dqtrim", 1, runFitnessProgram});
    r.add({"dqwp", 3, runCommentsEditor});
    return r;
}

}  // namespace dietrix
