#include "fitness/data/mbf.h"

#include <cmath>

namespace dietrix::fitness {

float mbfToFloat(const MbfBytes& b) {
    if (b[3] == 0) return 0.0f;
    uint32_t mantissa = b[0] | (b[1] << 8) | ((b[2] & 0x7Fu) << 16) | 0x800000u;
    double v = std::ldexp(static_cast<double>(mantissa), static_cast<int>(b[3]) - 152);
    if (b[2] & 0x80) v = -v;
    return static_cast<float>(v);
}

MbfBytes floatToMbf(float value) {
    MbfBytes out{0, 0, 0, 0};
    if (value == 0.0f || std::isnan(value)) return out;
    bool negative = value < 0;
    int exp2 = 0;
    double fraction = std::frexp(std::fabs(static_cast<double>(value)), &exp2);  // [0.5, 1)
    uint32_t mantissa = static_cast<uint32_t>(std::ldexp(fraction, 24));         // 24 bits
    int e = exp2 + 128;
    if (e <= 0) return out;
    if (e > 255 || std::isinf(value)) {
        e = 255;
        mantissa = 0xFFFFFFu;
    }
    out[0] = static_cast<uint8_t>(mantissa & 0xFF);
    out[1] = static_cast<uint8_t>((mantissa >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>(((mantissa >> 16) & 0x7F) | (negative ? 0x80 : 0));
    out[3] = static_cast<uint8_t>(e);
    return out;
}

}  // namespace dietrix::fitness
