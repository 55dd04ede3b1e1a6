#pragma once
// Number pictures and the plain text form of numbers, used by every screen and report.
#include <string>
#include <string_view>

namespace dietrix {

// Nearest integer, halves away from zero (8.5 gives 9, -8.5 gives -9).
double roundHalfAway(double v);
long roundToLong(double v);

// Truncated toward zero and held inside the int range (text from files may hold any number).
int toIntClamped(double v);

// Formats v by a picture such as "###### %", "##.###", "$$##.##", "+#### Kcals/Day" or
// "#### Unk": each "#" is a digit place; the number is rounded to the places after "." and
// right-aligned in the places before it, leading zeros blank but a single 0 kept before the point;
// a minus sign takes a place; "$$" at the front puts one "$" directly before the first digit and
// counts as one more digit place; a leading "+" puts the sign (+ or -) directly before the digits.
// Every other character is copied. A number that does not fit is written in full behind a "%";
// infinity and NaN fill the digit places with "*".
std::string formatPicture(double v, std::string_view picture);

// The same, for a number that has only the places of its picture (a column on a screen, in front
// of a frame or the row's end): one that does not fit fills its digit places with "*", so that
// the text is always as long as the picture ("###### %" gives "****** %").
std::string formatFitted(double v, std::string_view picture);

// A number as text without a picture: one leading blank when it is not negative, else "-";
// whole numbers without a point, others with up to seven significant digits; infinity and NaN
// are written "*".
std::string numberText(double v);

// The same without the leading blank of a non-negative number.
std::string numberTextBare(double v);

// The decimal number a text begins with (leading blanks skipped; 0 when it holds none).
double parseNumber(std::string_view text);

}  // namespace dietrix
