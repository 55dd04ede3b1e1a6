#pragma once
// The four-byte single-precision format of the visit dates in "trim3": bytes 0-2 hold the low 23
// bits of the mantissa, low byte first, with the sign in the top bit of byte 2; byte 3 is the
// exponent e (0 means the value 0); the value is +-(2^23 + mantissa bits) x 2^(e - 152).
#include <array>
#include <cstdint>

namespace dietrix::fitness {

using MbfBytes = std::array<uint8_t, 4>;

float mbfToFloat(const MbfBytes& bytes);

// Values too small for the format become 0; values too large become the largest it holds.
MbfBytes floatToMbf(float value);

}  // namespace dietrix::fitness
