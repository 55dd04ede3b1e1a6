#pragma once
// The list of foods found by a search (or of a category) in the list window, from which one food
// is picked with Enter or a meal code letter.
#include <optional>
#include <string>

#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

struct PickedFood {
    int item = 0;
    std::string entryText;  // the key that picked it: a meal letter gives the food its meal code
};

// Shows state.searchResults (building the lines first when they are not known yet) and lets the
// user pick a food; nothing on Esc.
std::optional<PickedFood> pickFromResultList(Session& session, DietState& state);

}  // namespace dietrix::diet
