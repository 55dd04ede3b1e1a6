#include "dbedit/from_recipe.h"

#include <algorithm>

#include "common/ui.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_search.h"

namespace dietrix::dbedit {

FoodDraft foodFromRecipe(const diet::Diet& recipe, int servings, const std::string& name, int item,
                         int source) {
    FoodDraft d = blankFood(item);
    d.record.name = padRight(name.substr(0, diet::kNameLength), diet::kNameLength);
    const double n = std::max(servings, 1);
    for (int s = 0; s <= diet::kLastTotalSlot; ++s) {
        const size_t k = static_cast<size_t>(s);
        if (recipe.missing[k] > 0) {
            d.partial[k] = s != diet::kSlotWeight;
            continue;  // a partial total is not stored as a whole one
        }
        const double v = recipe.totals[k] / n;
        d.record.words[k] = v > kLargestValue ? diet::kNoDataWord : diet::encodeWord(v);
        if (v > kLargestValue) d.partial[k] = true;
    }
    for (int g = 0; g < diet::kExchangeGroups; ++g) {
        const double v = recipe.exchangeTotals[static_cast<size_t>(g)] / n;
        d.record.exchangeBytes[static_cast<size_t>(g)] =
            diet::encodeExchangeByte(std::min(v, kLargestExchange));
    }
    d.record.words[diet::kSlotPortionCode] = 0;
    d.record.words[diet::kSlotSource] = diet::encodeWord(source);
    return d;
}

int recipeSource(const Tier2& config) {
    for (int k = 0; k < diet::kSources && k < static_cast<int>(config.sourceNames.size()); ++k) {
        if (diet::upperCased(config.sourceNames[static_cast<size_t>(k)]).find("RECIPE") !=
            std::string::npos)
            return k;
    }
    return 0;
}

}  // namespace dietrix::dbedit
