#pragma once
// S) of the food data base editor: the allowance sets of "rda3vals" listed, copied under a new
// name, renamed, their values changed in the allowance values editor, and deleted (all but the
// default set, record 1).
#include "common/runner.h"

namespace dietrix::dbedit {

void runAllowanceSets(Session& session);

}  // namespace dietrix::dbedit
