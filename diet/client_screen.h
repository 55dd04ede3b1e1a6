#pragma once
// Choose Client (expanded menu T): the clients of the client files, read only. Enter links the
// diet to the highlighted client, whose allowance set and energy allowance it then takes; the
// first entry unlinks it; Esc leaves the diet as it was.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

void chooseClientScreen(Session& session, DietState& state);

}  // namespace dietrix::diet
