#include "diet/data/food_decode.h"

#include <cmath>

#include "diet/data/record_file.h"

namespace dietrix::diet {

int codeFromValue(float value, int limit) {
    if (!(value >= 0) || value >= static_cast<float>(limit)) return 0;
    int code = static_cast<int>(std::lround(value));
    return code < limit ? code : 0;
}

DecodedFood decodeFood(const FoodRecord& record, int itemNumber) {
    DecodedFood food;
    food.itemNumber = itemNumber;
    food.record = record;
    for (int s = 0; s < kValueSlots; ++s) food.values[s] = decodeWord(record.words[s]);
    for (int k = 0; k < kExchangeGroups; ++k) {
        food.exchange[k] = decodeExchangeByte(record.exchangeBytes[k]);
    }
    food.portionCode = codeFromValue(food.values[kSlotPortionCode], kPortionCodes);
    food.category = codeFromValue(food.values[kSlotCategory], kCategories);
    food.source = codeFromValue(food.values[kSlotSource], kSources);
    return food;
}

std::optional<DecodedFood> readFood(const std::filesystem::path& dir, const FoodIndex& index,
                                    int item) {
    int recordNumber = findRecord(index, item);
    if (recordNumber == 0) return std::nullopt;
    RecordFile file(dir, index);
    return decodeFood(file.readFood(recordNumber), item);
}

std::optional<DecodedFood> readFood(RecordFile& file, const FoodIndex& index, int item) {
    int recordNumber = findRecord(index, item);
    if (recordNumber == 0) return std::nullopt;
    return decodeFood(file.readFood(recordNumber), item);
}

}  // namespace dietrix::diet
