#include "diet/meal_menu.h"

#include <array>
#include <string>

#include "common/help.h"

namespace dietrix::diet {

namespace {

constexpr std::array<uint8_t, 6> kMealControlCodes = {2, 13, 12, 1, 4, 5};
const std::string kMealMenuText = "B>reakfast  M>orning  L>unch  A>fternoon  D>inner  E>vening";

}  // namespace

int mealOfKey(const Key& key) {
    if (key.extended()) return 0;
    uint8_t c = key.code;
    if (key.ctrl) {
        uint8_t u = upper(c);
        if (u >= 'A' && u <= 'Z') c = static_cast<uint8_t>(u - 'A' + 1);
    }
    for (size_t m = 0; m < kMealControlCodes.size(); ++m) {
        if (kMealControlCodes[m] == c) return static_cast<int>(m) + 1;
    }
    return 0;
}

MealMenuChoice runMealMenu(Ui& ui, int selectedMeal) {
    ui.setNormal();
    ui.printAt(std::string(78, ' '), 22, 2);
    if (selectedMeal != 0) {
        ui.printAt("<Esc>=All Foods  " + kMealMenuText, 22, 3);
    } else {
        ui.printAt(kMealMenuText, 22, centredColumn(kMealMenuText));
    }
    ui.showCursor(false);
    const HelpScope help(ui, {"meal-menu",
                              "Meal Menu",
                              {{"Meal code", "Analyse that meal alone"},
                               {"Esc", "All foods of the diet"},
                               {"Release Ctrl", "Back to the analysis as it was"}}});
    while (true) {
        if (!ui.ctrlHeld()) return {MealMenuChoice::Released, 0};
        if (!ui.keyWaiting()) continue;
        const std::optional<Key> pressed = ui.readKeyOrHelp();
        if (!pressed) continue;  // F1 showed the help
        const Key key = *pressed;
        if (key.isChar(keycode::Esc)) return {MealMenuChoice::AllFoods, 0};
        if (int meal = mealOfKey(key); meal != 0) return {MealMenuChoice::Meal, meal};
        // Nothing picked: the meal shown stays selected.
        ui.beep();
    }
}

}  // namespace dietrix::diet
