#pragma once
// The food categories with their food counts in the list window; choosing one lists its foods.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Lets the user choose a category; on Enter its foods become state.searchResults and true is
// returned; Esc returns false. A category without foods is refused with a message.
bool chooseCategory(Session& session, DietState& state);

}  // namespace dietrix::diet
