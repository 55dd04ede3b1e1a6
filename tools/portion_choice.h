#pragma once
// The portion of an imported food: which household measure becomes its portion code (value slot
// 61) and how many grams one unit of it weighs (value slot 0).
#include <optional>

#include "tools/table_food.h"

namespace dietrix::tools {

// Portion codes (index into the portion names).
enum PortionCode : int {
    kServing = 0,
    kItem = 1,
    kSlice = 2,
    kPiece = 3,
    kTsp = 4,
    kTbsp = 5,
    kFlOz = 6,
    kCup = 7,
    kQuart = 8,
    kGallon = 9,
    kOunce = 10,
    kLiter = 11,
    k100Gram = 12,
    k100Mill = 13,
    kPound = 14,
    kKilo = 15
};

struct Portion {
    int code = k100Gram;
    double grams = 100;  // weight of one unit of the portion
};

// The portion code a measure name stands for ("cup, chopped" is CUP, "oz" OUNCE, "1 medium"
// ITEM); nothing for measures that are no sensible portion (a package, a can, a whole roast).
std::optional<int> measureCode(const std::string& measureName);

// Millilitres in one unit of a volume portion code, along the chain of volume units the diet
// program converts with; 0 for codes that are not volumes.
double millilitres(int code);

// The food's own portion: the first usable measure in the order USDA lists them (a tablespoon for
// fats and oils and a teaspoon for spices where they have one); 100 grams without any.
Portion naturalPortion(const TableFood& food);

// The portion in unit `code`, where the food's measures allow it: a weight unit always, a volume
// unit when the food has a volume measure that gives its density. Nothing otherwise.
std::optional<Portion> portionIn(const TableFood& food, int code);

}  // namespace dietrix::tools
