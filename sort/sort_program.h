#pragma once
// The nutrient sort program: started by the diet program with a request code, it does the one
// job the code and the menu letter ask for and hands back to the diet program.
#include <string>

#include "common/runner.h"

namespace dietrix::sort {

std::string runSortProgram(Session& session);

}  // namespace dietrix::sort
