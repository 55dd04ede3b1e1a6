#include "sort/sort_program.h"

#include <functional>

#include "common/handovers.h"
#include "diet/data/diet_state.h"
#include "sort/diet_nutrient_table.h"
#include "sort/food_value_tables.h"
#include "sort/nutrient_sort.h"

namespace dietrix::sort {

namespace {

// The jobs of the program: the request code and the diet menu letter that ask for each.
struct Job {
    int requestCode;
    char menuKey;
    std::function<void(Session&, diet::DietState&)> run;
};

const std::vector<Job>& jobs() {
    static const std::vector<Job> table = {
        {request::SortByNutrient, 'J',
         [](Session& s, diet::DietState& d) { runNutrientSort(s, d, SortMode::Nutrient); }},
        {request::SortByNutrient, 'K',
         [](Session& s, diet::DietState& d) { runNutrientSort(s, d, SortMode::Exchange); }},
        {request::SortByNutrient, 'L',
         [](Session& s, diet::DietState& d) { runNutrientSort(s, d, SortMode::Ratio); }},
        {request::TabularAnalysis, 'M', runDietNutrientTable},
        {request::TabularAnalysis, 'N',
         [](Session& s, diet::DietState& d) {
             runFoodValueTable(s, d, TableKind::NutrientValues);
         }},
        {request::TabularAnalysis, 'O',
         [](Session& s, diet::DietState& d) { runFoodValueTable(s, d, TableKind::FoodExchanges); }},
    };
    return table;
}

}  // namespace

std::string runSortProgram(Session& session) {
    diet::DietState& state = diet::dietState(session.area);
    // Loading and saving diets (13 to 17) come straight back; so does a code this program has no
    // job for. The request code is never changed, so that the diet program shows the menu it left.
    for (const Job& job : jobs()) {
        if (job.requestCode == state.requestCode && job.menuKey == state.menuKey) {
            job.run(session, state);
            break;
        }
    }
    state.handOverTo = program::Diet;
    return program::Diet;
}

}  // namespace dietrix::sort
