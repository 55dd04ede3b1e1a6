#include "diet/result_list.h"

#include "common/help.h"
#include "diet/meal_codes_line.h"
#include "diet/widgets/food_chooser.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

std::optional<PickedFood> pickFromResultList(Session& session, DietState& state) {
    // The food entry's own keys on the shared list: a meal code letter takes the food for that
    // meal, and the meal codes stand on the bottom line.
    FoodListKeys keys;
    keys.help = {"food-list", "Foods Found", pickListKeyRows()};
    keys.help.keys.push_back({"Enter", "Take the highlighted food"});
    keys.help.keys.push_back({"Meal code", "Take it for that meal"});
    keys.help.keys.push_back({"Esc", "Back to the food entry"});
    keys.takeHelp = {"Press " + kEnterSymbol + " or optional", "meal code to select the",
                     "highlighted food."};
    keys.alsoTakes = isMealLetter;
    keys.drawBottomLine = drawMealCodesLine;
    std::optional<TakenFood> taken = chooseFromFoodList(
        session.ui, state.searchResults, state.foods.search, session.area.tier2.portionNames, keys,
        [&](SearchResults& results) { fillLineSources(results, state.foods); });
    if (!taken) return std::nullopt;
    return PickedFood{taken->item, taken->key};
}

}  // namespace dietrix::diet
