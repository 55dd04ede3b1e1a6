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

// Where the external program lives: the setting DIETRIX_DQMOD, else "dqmod" beside the suite's
// own executable. Empty when there is no executable file there.
std::string findModProgram(const Options& options);

}  // namespace dietrix::launcher
