#pragma once
// The lists the editor chooses from: a short list of names (categories, sources, portions,
// allowance sets) and a food of the data base, named as in the diet program's food entry.
#include <optional>
#include <string>
#include <vector>

#include "common/runner.h"
#include "dbedit/food_base.h"

namespace dietrix::dbedit {

// The lines in the list window on the right of the screen; the index (0-based) of the line
// chosen with Enter, nothing on Esc. The screen is restored either way.
std::optional<int> chooseFromList(Ui& ui, const std::string& title,
                                  const std::vector<std::string>& lines, int current);

// Asks for a food by item number, or by three letters or more of its name (a list of the foods
// found to choose from). The item number of the food chosen; nothing on Esc.
std::optional<int> chooseFood(Session& session, const OpenFoodBase& base, const std::string& title);

}  // namespace dietrix::dbedit
