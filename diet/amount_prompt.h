#pragma once
// The unit chooser on rows 23-25 and the amount prompt on rows 21-22 of the food entry screen:
// the arrow keys move the chooser's selection, the amount is typed into the field.
#include <functional>
#include <optional>
#include <string>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/diet_model.h"
#include "diet/data/diet_state.h"
#include "diet/data/food_decode.h"

namespace dietrix::diet {

struct AmountRequest {
    int position = 0;             // chooser position to start on; 0: the list's default
    std::string initial = "1";    // the field's initial text
    bool escapeBacksOut = false;  // Esc ends the prompt with nothing (else it beeps)
    // Whether the diet can take the portion; a refusal beeps, shows its message and asks again.
    std::function<DietError(const PortionChoice&)> check;
};

// Asks the amount and unit of `food` for the entries basis of `state`; the result is the unit
// chosen with grams per unit, amount, portion text and scale factor. Needs a portion weight
// above 0. The chosen list and position are kept in state.units.
std::optional<PortionChoice> askAmount(Ui& ui, const CommonArea& area, DietState& state,
                                       const DecodedFood& food, const AmountRequest& request = {});

}  // namespace dietrix::diet
