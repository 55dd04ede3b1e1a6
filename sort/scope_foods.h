#pragma once
// The foods of a scope (the whole data base, one category, the current diet) and their values as
// the listings show them.
#include <array>
#include <bitset>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diet/data/categories.h"
#include "diet/data/derived_measures.h"
#include "diet/data/diet_model.h"
#include "diet/data/food_index.h"
#include "diet/data/record_file.h"

namespace dietrix::sort {

enum class Scope { DataBase = 1, Category = 2, Diet = 3 };

// A food of a scope: its item number and, for the current diet, its position there.
struct ScopeFood {
    int itemNumber = 0;
    int dietPosition = 0;  // 1 to the food count for the current diet, else 0
};

// Every item number from 1 to the largest item number that has a record, ascending.
std::vector<ScopeFood> dataBaseFoods(const diet::FoodIndex& index);

// Every item number of category `category` (0-31), ascending.
std::vector<ScopeFood> categoryFoods(const diet::CategoryTables& tables, int category);

// The foods of the current diet in diet order.
std::vector<ScopeFood> dietFoods(const diet::Diet& diet);

// One food as a listing shows it.
struct FoodValues {
    int reference = 0;  // the item number, or the diet position for a diet food
    int itemNumber = 0;
    char mealLetter = ' ';
    std::string name;  // 26 characters
    float serving = 1;
    std::string portionText;  // 14 characters
    // Values 0-60 of the record, those above 0 multiplied by the scale factor (1 outside the
    // diet); slot 61 the CSI of the scaled values; 62 and 63 the codes as read.
    diet::SlotValues values{};
    std::array<float, diet::kExchangeGroups> exchange{};  // scaled, not rounded
};

// The values of a food from its decoded values, scaled by `scaleFactor`.
void scaleValues(FoodValues& food, const diet::SlotValues& decoded,
                 const std::array<float, diet::kExchangeGroups>& exchange, float scaleFactor);

// The value slots a list shows or sorts on (slot 61: the CSI).
using ValueSlots = std::bitset<diet::kValueSlots>;
inline const ValueSlots kEveryValueSlot = ValueSlots().set();

// The foods of one list from the food file "demovals" in `dir`, opened and read in one go when the
// reader is made. Of the values of a record only the slots in `slots` are decoded (with slots 8
// and 9 for the CSI); the others are -1. A diet food whose item the index does not hold keeps the
// values it was entered with; any other food without a record is left out. A food file too short
// for a record is a DataFileError.
class FoodReader {
  public:
    FoodReader(const std::filesystem::path& dir, const diet::FoodIndex& index,
               const diet::Diet& diet, const std::vector<std::string>& portionNames,
               const ValueSlots& slots = kEveryValueSlot);
    // From the food file the running program loaded its index with, so that a base committed
    // meanwhile by another program's editor does not shift the records under the index.
    FoodReader(const diet::FoodDataBase& db, const diet::Diet& diet,
               const std::vector<std::string>& portionNames,
               const ValueSlots& slots = kEveryValueSlot);

    // Sets every member of `values` to those of `food`; false for a food the list leaves out.
    bool read(const ScopeFood& food, FoodValues& values);
    // What read gives for a sort's key only: of a food of the data base, the reference, the item
    // number, the slots the reader decodes and exchange group `exchangeGroup` (1-6, 0 for none);
    // its name, portion and other values are left as they were. A food of the diet is read whole.
    bool readKeyValues(const ScopeFood& food, FoodValues& values, int exchangeGroup);
    // Whether read gives `food`, without its values: for a list that makes only the lines it
    // shows. `movesCursor` becomes true when the food's line, as the listings show the name and
    // the meal letter, holds a line end.
    bool lists(const ScopeFood& food, bool& movesCursor);

  private:
    // `bytes`: the records as the data base read them with its index, or null to read them.
    FoodReader(std::shared_ptr<diet::RecordFile> file,
               std::shared_ptr<const diet::RecordBytes> bytes, const diet::FoodIndex& index,
               const diet::Diet& diet, const std::vector<std::string>& portionNames,
               const ValueSlots& slots);

    std::shared_ptr<diet::RecordFile> file_;
    const diet::Diet& diet_;
    const std::vector<std::string>& portionNames_;
    std::vector<int> records_;
    std::shared_ptr<const diet::RecordBytes> bytes_;
    std::vector<int> decode_;
    bool withCsi_;
};

// Every food of the list that the reader does not leave out, in list order.
std::vector<FoodValues> readFoodValues(const std::filesystem::path& dir,
                                       const diet::FoodIndex& index, const diet::Diet& diet,
                                       const std::vector<ScopeFood>& foods,
                                       const std::vector<std::string>& portionNames,
                                       const ValueSlots& slots = kEveryValueSlot);

}  // namespace dietrix::sort
