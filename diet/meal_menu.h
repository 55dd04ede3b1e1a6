#pragma once
// The meal menu of the graphic analysis: shown on row 22 while Ctrl is held; Ctrl with a meal
// letter (B, M, L, A, D, E) picks one meal, Ctrl with Esc the whole diet.
#include "common/ui.h"

namespace dietrix::diet {

struct MealMenuChoice {
    enum Kind { Released, AllFoods, Meal } kind = Released;
    int meal = 0;  // 1-6 with Meal
};

// The meal (1-6) a key picks while Ctrl is held: its position among Ctrl+B, Ctrl+M, Ctrl+L,
// Ctrl+A, Ctrl+D, Ctrl+E (control codes 2, 13, 12, 1, 4, 5), or 0. A letter reported with Ctrl
// held counts as its control code.
int mealOfKey(const Key& key);

// Shows the menu and waits while Ctrl is held. `selectedMeal` is the meal now shown (0: the whole
// diet), which puts "<Esc>=All Foods" in front of the menu. Keys that pick nothing beep.
MealMenuChoice runMealMenu(Ui& ui, int selectedMeal);

}  // namespace dietrix::diet
