#pragma once
// What the food form stores: a value typed per portion or per 100 g becomes the value word of the
// portion, and the form shows the word's value back, so that nothing is stored other than what
// is shown. Values of the food file keep about four significant digits.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "diet/data/food_record.h"

namespace dietrix::dbedit {

// The largest value a value word holds (9999 x 10^3 would overflow the word; 2767 x 10^3 is the
// largest that fits).
inline constexpr double kLargestValue = 2767000;
inline constexpr double kLargestExchange = 984.375;  // exchange byte 255

// A food being edited: its item number and record, and the value slots whose value is a partial
// total (a food of the recipe it came from has no data there), shown marked until a value is typed.
struct FoodDraft {
    int item = 0;
    diet::FoodRecord record;
    std::array<bool, diet::kValueSlots> partial{};
};

// A name as the files keep it: no control characters (codes below 32, and 127).
bool printableName(std::string_view name);

// A new food: no name, every value "no data", codes 0, exchange values 0.
FoodDraft blankFood(int item);

// A value as the form shows it: blank for no data (a negative value), otherwise at most four
// significant digits after the point is reached, without trailing zeros ("120", "2.449", "12340").
std::string valueText(double v);

// A typed value: a blank entry is no data (-1); a number of 0 or more; nothing for anything else.
std::optional<double> parseValue(std::string_view text);

// The word that a value typed on the given basis stores for a portion of `weight` grams
// (per100g: value x weight / 100). Nothing when the portion value is above kLargestValue.
std::optional<std::int16_t> wordForTyped(double typed, bool per100g, double weight);

// The value of slot word `w` per 100 g of a portion of `weight` grams (-1 for no data or no
// weight).
double per100g(std::int16_t w, double weight);

}  // namespace dietrix::dbedit
