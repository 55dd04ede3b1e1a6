#include "app/programs.h"

#include "launcher/program_selection.h"

namespace dietrix {

ProgramRegistry suitePrograms() {
    ProgramRegistry r;
    // name, tiers held, run
    r.add({"dqintro", 2, launcher::runProgramSelection});
    r.add({"dqmod", 2, launcher::runModProgram});
    return r;
}

}  // namespace dietrix
