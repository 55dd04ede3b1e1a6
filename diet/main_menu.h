#pragma once
// The main screen of the diet program: its title and the two menus, the nine-item main menu and
// the lettered expanded menu.
#include <string>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Title of the main screen: the program's title and "  Version 7.0", or with foods in the diet
// "NAME: n Food" plus "s" (more than one) or a blank, cut to 30 characters.
std::string mainScreenTitle(const Diet& diet, const std::vector<std::string>& programTitles);

// The title of the expanded-menu entry of `letter` (A-Z), used as the screen title of its function.
const std::string& entryTitle(const MenuTable& menus, char letter);

// Clears the screen and draws the title and the menu the menu flag names.
void drawMainScreen(Ui& ui, const DietState& state, const CommonArea& area);

}  // namespace dietrix::diet
