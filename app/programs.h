#pragma once
#include "common/runner.h"

namespace dietrix {

// Every program built into this suite, by name. A program that is not here is "not available".
ProgramRegistry suitePrograms();

}  // namespace dietrix
