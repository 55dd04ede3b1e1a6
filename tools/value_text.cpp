/*
 * Turns value words and exchange bytes into text and back. Both writers split the stored number
 * into a whole mantissa and a power of ten, let exactDecimal place the point in the digit string,
 * then parse and re-encode the result; a mismatch falls back to the raw form. The readers handle
 * the raw prefix first, then check a plain decimal against its range before encoding it. Unusable
 * text is reported by throwing std::invalid_argument.
 */
#include "tools/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "diet/data/food_record.h"

namespace dietrix::tools {

namespace {

// A whole text that is a plain decimal number (digits with at most one point, optional minus).
bool parseDecimal(std::string_view text, double& out) {
    if (text.empty()) return false;
    size_t i = 0;
    // A leading plus is accepted too; spaces and exponents are not.
    if (text[0] == '-' || text[0] == '+') i = 1;
    bool digits = false, point = false;
    for (size_t k = i; k < text.size(); ++k) {
        char c = text[k];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Rejects a lone sign or point, while "5." and ".5" pass.
    if (!digits) return false;
    // strtod needs a terminating null, which a string_view does not promise.
    std::string copy(text);
    out = std::strtod(copy.c_str(), nullptr);
    return true;
}

long long parseWholeNumber(std::string_view text, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check rejects trailing characters as in "12x"; ec covers empty text and overflow.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number from " +
                                    std::to_string(lo) + " to " + std::to_string(hi));
    }
    return v;
}

}  // namespace

std::string exactDecimal(long long mantissa, int exponent) {
    bool negative = mantissa < 0;
    std::string digits = std::to_string(negative ? -mantissa : mantissa);
    if (exponent >= 0) {
        // Zero gets no padding, so it stays "0" for any exponent.
        if (mantissa != 0) digits.append(static_cast<size_t>(exponent), '0');
    } else {
        size_t places = static_cast<size_t>(-exponent);
        // Pads so that one digit stays before the point: 5 with exponent -3 becomes "0005", then
        // "0.005".
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, ".");
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    return negative && digits != "0" ? "-" + digits : digits;
}

std::string wordText(std::int16_t word) {
    if (word == diet::kNoDataWord) return std::string(kNoDataText);
    std::string raw = std::string(kRawPrefix) + std::to_string(word);
    if (diet::isNoDataWord(word)) return raw;
    // Division truncates toward zero, so the exponent takes the word's sign: -12500 gives e = -1
    // and m = 2500, written "250".
    int e = word / 10000;
    int m = std::abs(word - 10000 * e);
    std::string text = exactDecimal(m, e);
    double v = 0;
    // Words 5 and -5 both produce "5", so at most one can keep that text; the other stays raw.
    if (!parseDecimal(text, v) || diet::encodeWord(v) != word) return raw;
    return text;
}

std::int16_t wordFromText(std::string_view text) {
    if (text == kNoDataText) return diet::kNoDataWord;
    // Raw words bypass the encoder and its range checks, so negative ones are allowed here.
    if (text.substr(0, kRawPrefix.size()) == kRawPrefix) {
        return static_cast<std::int16_t>(
            parseWholeNumber(text.substr(kRawPrefix.size()), -32768, 32767));
    }
    double v = 0;
    if (!parseDecimal(text, v)) {
        throw std::invalid_argument("\"" + std::string(text) +
                                    "\" is not a number (write - for no data)");
    }
    if (v < 0) {
        throw std::invalid_argument("\"" + std::string(text) +
                                    "\" is negative (write - for no data)");
    }
    // The limit is word 32767: 2767 x 10^3.
    if (v > 2767000) {
        throw std::invalid_argument("\"" + std::string(text) +
                                    "\" is larger than the largest storable value 2767000");
    }
    return diet::encodeWord(v);
}

std::string exchangeText(std::uint8_t byte) {
    // (b / 4) x 10^(b mod 4) / 64 in millionths is a whole number, since 1/64 = 15625 millionths.
    long long millionths = static_cast<long long>(byte / 4) * 15625;
    // Byte 7 gives 1 x 15625 x 1000 = 15625000 millionths, written "15.625".
    for (int k = 0; k < byte % 4; ++k) millionths *= 10;
    std::string text = exactDecimal(millionths, -6);
    double v = 0;
    parseDecimal(text, v);
    // Bytes 0 to 3 all produce "0", so at least three of them are written raw.
    if (diet::encodeExchangeByte(v) != byte) return std::string(kRawPrefix) + std::to_string(byte);
    return text;
}

std::uint8_t exchangeFromText(std::string_view text) {
    if (text.substr(0, kRawPrefix.size()) == kRawPrefix) {
        return static_cast<std::uint8_t>(parseWholeNumber(text.substr(kRawPrefix.size()), 0, 255));
    }
    double v = 0;
    if (!parseDecimal(text, v) || v < 0) {
        throw std::invalid_argument("\"" + std::string(text) +
                                    "\" is not an exchange value (a number of 0 or more)");
    }
    // The limit is byte 255: 63 x 1000 / 64.
    if (v > 984.375) {
        throw std::invalid_argument("\"" + std::string(text) +
                                    "\" is larger than the largest exchange value 984.375");
    }
    return diet::encodeExchangeByte(v);
}

std::string plainNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Without a point the zeros are significant: "100" must stay.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative can round to zero: -0.001 at two places is "-0.00", stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace dietrix::tools
