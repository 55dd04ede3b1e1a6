#pragma once
// The fitness program's main menu: its command table and its drawing.
#include <optional>
#include <string>

#include "common/commands.h"
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// What an entry does: it returns the program to hand over to ("" ends the suite), or nothing to
// come back to the menu. An entry without a function draws the menu again.
using MainMenuAction = std::optional<std::string> (*)(FitnessState&);

// The letters A-M and Esc; any other key beeps.
const CommandTable<MainMenuAction>& mainMenuCommands();

// Draws the main menu with the client summary line when a client is in memory, and the prompt.
void drawMainMenu(FitnessState& state);

}  // namespace dietrix::fitness
