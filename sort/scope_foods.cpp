#include "sort/scope_foods.h"

#include <algorithm>

#include "diet/data/food_decode.h"
#include "diet/data/record_file.h"
#include "diet/data/units.h"
#include "sort/listing_format.h"

namespace dietrix::sort {

std::vector<ScopeFood> dataBaseFoods(const diet::FoodIndex& index) {
    std::vector<bool> held(diet::kIndexCapacity, false);
    for (int item : index.items) {
        if (item >= 0 && item < diet::kIndexCapacity) held[item] = true;
    }
    std::vector<ScopeFood> foods;
    for (int item = 1; item <= diet::kLargestItemNumber; ++item) {
        if (held[item]) foods.push_back({item, 0});
    }
    return foods;
}

std::vector<ScopeFood> categoryFoods(const diet::CategoryTables& tables, int category) {
    std::vector<ScopeFood> foods;
    const int last =
        std::min<int>(diet::kLargestItemNumber, static_cast<int>(tables.categoryOfItem.size()) - 1);
    for (int item = 1; item <= last; ++item) {
        if (tables.categoryOfItem[item] == category) foods.push_back({item, 0});
    }
    return foods;
}

std::vector<ScopeFood> dietFoods(const diet::Diet& diet) {
    std::vector<ScopeFood> foods;
    for (int p = 1; p <= diet.count && p <= diet::kDietCapacity; ++p) {
        foods.push_back({diet.foods[p].itemNumber, p});
    }
    return foods;
}

void scaleValues(FoodValues& food, const diet::SlotValues& decoded,
                 const std::array<float, diet::kExchangeGroups>& exchange, float scaleFactor) {
    food.values = decoded;
    for (int s = 0; s <= diet::kLastTotalSlot; ++s) {
        if (food.values[s] > 0) food.values[s] *= scaleFactor;
    }
    food.values[diet::kSlotCsi] = diet::foodCsi(food.values);
    for (int k = 0; k < diet::kExchangeGroups; ++k) food.exchange[k] = exchange[k] * scaleFactor;
}

namespace {

std::string portionTextOfCode(int portionCode, const std::vector<std::string>& portionNames) {
    std::string name = portionCode >= 0 && portionCode < static_cast<int>(portionNames.size())
                           ? portionNames[portionCode]
                           : std::string();
    return fitted(name.size() > 2 ? std::string_view(name).substr(2) : std::string_view(),
                  diet::kPortionTextLength);
}

}  // namespace

std::vector<FoodValues> readFoodValues(const std::filesystem::path& dir,
                                       const diet::FoodIndex& index, const diet::Diet& diet,
                                       const std::vector<ScopeFood>& foods,
                                       const std::vector<std::string>& portionNames) {
    std::vector<FoodValues> out;
    out.reserve(foods.size());
    diet::RecordFile file(dir, diet::kFoodFileName);
    const std::vector<int> records = diet::recordNumbers(index);
    for (const ScopeFood& f : foods) {
        FoodValues v;
        v.itemNumber = f.itemNumber;
        v.reference = f.dietPosition > 0 ? f.dietPosition : f.itemNumber;
        const diet::DietFood* dietFood = f.dietPosition > 0 ? &diet.foods[f.dietPosition] : nullptr;
        const int record = diet::recordOf(records, f.itemNumber);
        if (record == 0 && dietFood == nullptr) continue;
        float scale = 1;
        if (dietFood != nullptr) {
            scale = dietFood->scaleFactor;
            v.mealLetter = static_cast<char>(dietFood->mealCode == 0 ? ' ' : dietFood->mealCode);
            v.serving = dietFood->serving;
            v.portionText = fitted(dietFood->portionText, diet::kPortionTextLength);
        }
        if (record != 0) {
            diet::DecodedFood decoded = diet::decodeFood(file.readFood(record), f.itemNumber);
            v.name = fitted(decoded.record.name, diet::kNameLength);
            if (dietFood == nullptr)
                v.portionText = portionTextOfCode(decoded.portionCode, portionNames);
            scaleValues(v, decoded.values, decoded.exchange, scale);
        } else {
            v.name = fitted(dietFood->name, diet::kNameLength);
            scaleValues(v, dietFood->recordValues, dietFood->recordExchange, scale);
        }
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace dietrix::sort
