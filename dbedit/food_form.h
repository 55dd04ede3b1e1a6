#pragma once
// The food form: every field of one food record on one scrolling list, edited in place. Values
// are typed per portion or per 100 g (F2 switches; the other column is computed) and show, once
// accepted, what the file will hold. F10 saves through the caller, Esc leaves (asking first when
// something was changed).
#include <functional>
#include <optional>
#include <string>

#include "common/runner.h"
#include "dbedit/food_values.h"
#include "diet/data/food_index.h"

namespace dietrix::dbedit {

struct FoodFormSetup {
    std::string title;                       // "Add a Food", "Change a Food", ...
    const diet::FoodIndex* index = nullptr;  // for the item numbers already taken
    int ownItem = 0;                         // the item number the food has now (0 for a new food)
    bool startsChanged = false;  // a food not yet stored (from a recipe): Esc asks at once
    // Stores the food; returns "" when it is stored, else the message to show (the form stays).
    std::function<std::string(const FoodDraft&)> save;
};

// True when the food was saved.
bool runFoodForm(Session& session, FoodDraft draft, const FoodFormSetup& setup);

// The problem that keeps `draft` from being saved, or "" (a name, an item number that is free and
// in range, a portion weight of 1 g or more).
std::string draftProblem(const FoodDraft& draft, const diet::FoodIndex& index, int ownItem);

}  // namespace dietrix::dbedit
