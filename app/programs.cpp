#include "app/programs.h"

#include "fitness/fitness_program.h"
#include "launcher/program_selection.h"

namespace dietrix {

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    // name, tiers held, run
    r.add({"dqintro", 2, launcher::runProgramSelection});
    r.add({"dqmod", 2, launcher::runModProgram});
    r.add({"dqtrim", 1, runFitnessProgram});
    return r;
}

}  // namespace dietrix
