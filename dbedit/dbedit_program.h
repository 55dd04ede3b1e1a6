#pragma once
// The food data base editor (program "dqmod"): adds, changes and deletes the foods of "demovals"
// and "fd". One editor works on a data directory at a time ("foods.lock"); it returns to the
// program selection menu, which starts afresh.
#include <string>

#include "common/runner.h"

namespace dietrix::dbedit {

std::string runDataBaseEditor(Session& session);

}  // namespace dietrix::dbedit
