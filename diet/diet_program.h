#pragma once
// The diet analysis program: start-up, the main screen with its two menus, and the ways out.
#include <string>

#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// Request codes the program sets before it hands over.
namespace request {
constexpr int Editor = 9;
constexpr int Launcher = 12;
constexpr int LoadDiet = 13;
constexpr int LoadRecipe = 14;
constexpr int SaveDiet = 15;
constexpr int TabularAnalysis = 18;
constexpr int SortByNutrient = 19;
}  // namespace request

// Runs the program until it hands over; returns the program to start next ("" ends the suite).
std::string runDietProgram(Session& session);

// A first start: a fresh working state with every default, the "menus" file, the food index with
// the category tables and allowance record 1.
DietState& startAfresh(Session& session);

}  // namespace dietrix::diet
