#pragma once
// The command tables of the diet program's main screen. The expanded menu's letters A-Z are the
// program's functions; the main menu's digits stand for letters of it. Both screens take Enter
// (the other menu) and Esc (the program selection menu).
#include "common/commands.h"
#include "common/help.h"
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/diet_screens.h"

namespace dietrix::diet {

// What a letter's function works on.
struct DietRun {
    Session& session;
    DietState& state;
    const DietScreens& screens;
};

using DietAction = void (*)(DietRun&);
using LetterCommands = CommandTable<DietAction>;

// The letters of the expanded menu whose function is there with these screens; a letter that is
// not in the table beeps. Their labels are the entry titles of the "menus" file, which an
// installation words itself, so the table leaves them empty.
LetterCommands letterCommands(const DietScreens& screens);

// The main menu: a digit and the letter of the expanded menu it stands for.
const CommandTable<char>& mainMenuCommands();

// The help of the menu on the screen: its entries (the expanded menu's with their titles from
// the "menus" file) and Enter and Esc.
HelpTopic mainScreenHelp(const DietState& state, const LetterCommands& letters);

// The keys both menus take besides their entries.
enum class MenuMove { OtherMenu, Leave };
const CommandTable<MenuMove>& menuMoves(MenuFlag shown);

}  // namespace dietrix::diet
