#pragma once
// The program selection menu: loads the configuration at every start and hands over to the
// program chosen by its digit.
#include <string>

#include "common/runner.h"

namespace dietrix::launcher {

std::string runProgramSelection(Session& session);

// The external data base modification program: started with tiers 1 and 2 in a hand-over file,
// waited for, then the selection menu starts afresh.
std::string runModProgram(Session& session);

// Whether the installation names an external data base program (the setting DIETRIX_DQMOD);
// without it choice 6 runs the suite's own food data base editor.
bool externalModProgramNamed();

// The external program the setting names; empty when it is not an executable file.
std::string findModProgram();

}  // namespace dietrix::launcher
