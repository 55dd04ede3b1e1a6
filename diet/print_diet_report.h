#pragma once
// Expanded menu S: the diet report as PDF, text or CSV, written to the data directory's reports.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

void printDietReport(Session& session, DietState& state);

}  // namespace dietrix::diet
