#pragma once
// Number formats and text helpers of the sort listings and value tables.
#include <string>
#include <string_view>

namespace dietrix::sort {

// A value: "   -  " below 0 (no data), "##.###" below 99.9995, "######" below 999900, else
// "#######".
std::string listingNumber(double v);

// An exchange value: 5 blanks for 0 or below, "###.#" below 999.5, else "#####".
std::string shortNumber(double v);

// The text behind (width - length) / 2 blanks, rounded to the nearest integer; a text as wide as
// the line or wider gets none.
std::string centredIn(std::string_view text, int width = 80);

// A column label in 13 places: integer part of (13 - length) / 2 blanks in front.
std::string centredLabel(std::string_view label);

// A nutrient name as a label: trailing blanks and one trailing "+" taken off.
std::string withoutTrailingPlus(std::string_view name);

// The nearest multiple of `step`, halves upward; a step of 0 or less leaves the value as it is.
double roundToStep(double v, double step);

// Blanks added up to `width` characters, or the text cut to it.
std::string fitted(std::string_view text, int width);

}  // namespace dietrix::sort
