#include "sort/sort_program.h"

#include "diet/data/diet_state.h"
#include "sort/diet_nutrient_table.h"
#include "sort/food_value_tables.h"
#include "sort/nutrient_sort.h"

namespace dietrix::sort {

namespace {

constexpr int kRequestTables = 18;
constexpr int kRequestSort = 19;
constexpr const char* kDietProgram = "dqprog";

}  // namespace

std::string runSortProgram(Session& session) {
    diet::DietState& state = diet::dietState(session.area);
    // A code this program has no job for comes straight back. The request code is never changed,
    // so that the diet program shows the menu it left.
    const int key = state.menuKey;
    if (state.requestCode == kRequestSort && key >= 'J' && key <= 'L') {
        runNutrientSort(session, state, static_cast<SortMode>(key - 73));
    } else if (state.requestCode == kRequestTables && key == 'M') {
        runDietNutrientTable(session, state);
    } else if (state.requestCode == kRequestTables && (key == 'N' || key == 'O')) {
        runFoodValueTable(session, state,
                          key == 'N' ? TableKind::NutrientValues : TableKind::FoodExchanges);
    }
    state.handOverTo = kDietProgram;
    return kDietProgram;
}

}  // namespace dietrix::sort
