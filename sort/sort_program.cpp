#include "sort/sort_program.h"

#include "common/commands.h"
#include "common/handovers.h"
#include "diet/data/diet_state.h"
#include "sort/diet_nutrient_table.h"
#include "sort/food_value_tables.h"
#include "sort/nutrient_sort.h"

namespace dietrix::sort {

namespace {

using SortAction = void (*)(Session&, diet::DietState&);

// The jobs of the program: for each request code, the diet menu letter that asks for each job.
struct Entry {
    int requestCode;
    CommandTable<SortAction> byLetter;
};

void sortByNutrient(Session& s, diet::DietState& d) {
    runNutrientSort(s, d, SortMode::Nutrient);
}
void sortByExchange(Session& s, diet::DietState& d) {
    runNutrientSort(s, d, SortMode::Exchange);
}
void sortByRatio(Session& s, diet::DietState& d) {
    runNutrientSort(s, d, SortMode::Ratio);
}
void nutrientValues(Session& s, diet::DietState& d) {
    runFoodValueTable(s, d, TableKind::NutrientValues);
}
void foodExchanges(Session& s, diet::DietState& d) {
    runFoodValueTable(s, d, TableKind::FoodExchanges);
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {request::SortByNutrient,
         {{{Key::ch('J')}, "Sort by a nutrient", sortByNutrient},
          {{Key::ch('K')}, "Sort by an exchange group", sortByExchange},
          {{Key::ch('L')}, "Sort by a ratio", sortByRatio}}},
        {request::TabularAnalysis,
         {{{Key::ch('M')}, "Nutrient table of the diet", runDietNutrientTable},
          {{Key::ch('N')}, "Nutrient values of foods", nutrientValues},
          {{Key::ch('O')}, "Exchange values of foods", foodExchanges}}},
    };
    return table;
}

}  // namespace

std::string runSortProgram(Session& session) {
    diet::DietState& state = diet::dietState(session.area);
    // A code this program has no job for comes straight back. The request code is never changed,
    // so that the diet program shows the menu it left.
    // The diet program leaves its menu letter in upper case.
    const bool letter = state.menuKey >= 'A' && state.menuKey <= 'Z';
    for (const Entry& entry : entries()) {
        if (!letter || entry.requestCode != state.requestCode) continue;
        const auto* job = findCommand(entry.byLetter, Key::ch(static_cast<uint8_t>(state.menuKey)));
        if (job != nullptr) job->action(session, state);
    }
    state.handOverTo = program::Diet;
    return program::Diet;
}

}  // namespace dietrix::sort
