#pragma once
// Changing a food already in the diet: it is highlighted in the diet list and chosen with Enter,
// then it gets a new serving and portion or is deleted. Its contribution leaves the totals, the
// missing counts and the exchange totals exactly; the other foods and the diet name stay.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Runs on the food entry screen with the diet list shown. Returns true when the diet changed.
bool modifyFoodInDiet(Session& session, DietState& state);

}  // namespace dietrix::diet
