#pragma once
// The screens of the stored diets: save the current diet or recipe, load a stored diet, add a
// stored recipe to the current diet, and delete stored files from the list.
#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Save (main menu 9, expanded menu E): name, diet or recipe, servings of a recipe, the replace
// question; the diet takes the saved name and its saved mark.
void saveDietScreen(Session& session, DietState& state);

// Load (main menu 8, expanded menu B): the unsaved-diet guard, then the list of stored diets and
// recipes; the chosen one becomes the current diet.
void loadDietScreen(Session& session, DietState& state);

// Load recipe (expanded menu D): the stored recipes; the chosen one is added to the current diet
// for the servings wanted, under one meal code.
void loadRecipeScreen(Session& session, DietState& state);

// Combine Days (expanded menu U): the unsaved-diet guard, then the stored diets in a marking
// form; Enter makes two or more marked days the current diet as their average.
void combineDaysScreen(Session& session, DietState& state);

}  // namespace dietrix::diet
