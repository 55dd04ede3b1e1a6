#pragma once
// The readable text of value words and exchange bytes in the data sources. A value is written as
// the exact decimal number its word stands for, so that reading the text back gives the same word;
// a word that the encoder would not have chosen itself (another form of the same value, the blank
// word 8224) is written as "raw:N" so that nothing of a dumped file is lost.
#include <cstdint>
#include <string>
#include <string_view>

namespace dietrix::tools {

inline constexpr std::string_view kNoDataText = "-";
inline constexpr std::string_view kRawPrefix = "raw:";

// The exact decimal form of m x 10^e (no exponent notation, no trailing zeros after the point).
std::string exactDecimal(long long mantissa, int exponent);

std::string wordText(std::int16_t word);
// "-" is no data, "raw:N" the word N itself, anything else a number >= 0 encoded as the nearest
// word. Throws std::invalid_argument with a message a user can read.
std::int16_t wordFromText(std::string_view text);

std::string exchangeText(std::uint8_t byte);
std::uint8_t exchangeFromText(std::string_view text);

// A decimal number in plain notation, rounded to `decimals` places, trailing zeros dropped.
std::string plainNumber(double v, int decimals);

}  // namespace dietrix::tools
