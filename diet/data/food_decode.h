#pragma once
// A food record decoded into the values the analyses work with.
#include <array>
#include <filesystem>
#include <optional>

#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

constexpr int kPortionCodes = 16;  // 0-15
constexpr int kCategories = 32;    // 0-31
constexpr int kSources = 10;       // 0-9

struct DecodedFood {
    int itemNumber = 0;
    FoodRecord record;                              // name, words and exchange bytes as read
    std::array<float, kValueSlots> values{};        // decoded words; -1 where there is no data
    std::array<float, kExchangeGroups> exchange{};  // groups 1-6
    int portionCode = 0;                            // 0-15
    int category = 0;                               // 0-31
    int source = 0;                                 // 0-9

    float portionWeight() const { return values[kSlotWeight]; }
};

// The code a decoded value stands for, or 0 when it lies outside 0 to `limit` - 1 (also for no
// data).
int codeFromValue(float value, int limit);

// codeFromValue(decodeWord(word), limit). A word from 0 to `limit` - 1 stands for itself (its
// exponent is 0), as every code the data tool stores does: the lists over the whole base take the
// codes of every record at once, without the decoding.
inline int codeOfWord(std::int16_t word, int limit) {
    if (word >= 0 && word < limit) return word;
    return codeFromValue(decodeWord(word), limit);
}

DecodedFood decodeFood(const FoodRecord& record, int itemNumber);

// Reads the food of `item` from the food file "demovals" in `dir`, opened for this one food.
// Returns nothing when the index does not hold the item; a food file too short for the record is
// a DataFileError.
std::optional<DecodedFood> readFood(const std::filesystem::path& dir, const FoodIndex& index,
                                    int item);
// The same from a food file already open (the one the index was read with).
std::optional<DecodedFood> readFood(RecordFile& file, const FoodIndex& index, int item);

}  // namespace dietrix::diet
