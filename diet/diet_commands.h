#pragma once
// Commands on the current diet as a whole: averaging or expanding it, the entries basis asked
// before foods are entered, deleting and renaming it, renaming the allowance set, and the guard
// that asks before an unsaved diet is given up.
#include <string>

#include "common/runner.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

// "Food Frequency" or "Diet Analysis"; empty while no basis is chosen.
std::string entriesBasisName(EntriesBasis basis);

// The guard: true when the caller may go on (no food, the diet was saved, or any key but Esc on
// the question), false when the user backed up with Esc.
bool unsavedDietGuard(Ui& ui, const Diet& diet);

// Average (divide) or expand (multiply) the diet by a number; the diet is renamed after the
// factor and its portion texts are brought up to date.
void averageOrExpandDiet(Session& session, DietState& state);

// Asks what the entries are based on unless a basis is chosen and the diet holds a food. False
// when the user backed up with Esc.
bool askEntriesBasis(Session& session, DietState& state);

// Deletes the current diet after the guard.
void deleteCurrentDiet(Session& session, DietState& state);

// Gives the diet a new name (at most 19 characters).
void renameDiet(Session& session, DietState& state);

// Gives the allowance set a new title (at most 30 characters); `title` is the screen's title.
void renameAllowanceSet(Session& session, DietState& state, const std::string& title);

}  // namespace dietrix::diet
