#pragma once
// The fitness program: client files, energy requirements, visits, reports and the weekly
// activity schedule. Runs until the counsellor leaves it; returns the program to hand over to
// ("dqintro") or "" to end.
#include <string>

#include "common/runner.h"

namespace dietrix::fitness {

std::string runFitnessProgram(Session& session);

}  // namespace dietrix::fitness
