#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dietrix {

double roundHalfAway(double v) {
    return std::round(v);
}

long roundToLong(double v) {
    return std::lround(v);
}

int toIntClamped(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

namespace {

constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int kFastDecimals = 9;
// Below this a whole number of 10^-decimals is printed exactly by its integer digits: the double
// nearest to it lies within half a unit of the last place.
constexpr double kFastLimit = 4503599627370496.0;  // 2^52

// Digits of |v| rounded to `decimals` places, without sign, into `buf`: "12.50", "0.5" becomes
// "0.50". Returns the length and sets `zero` when every digit is 0.
int fixedDigits(double v, int decimals, char* buf, size_t size, bool& zero) {
    const bool fast = decimals >= 0 && decimals <= kFastDecimals;
    double scale = fast ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
    // Round halves away from zero on the scaled value; the small bias absorbs binary fractions
    // such as 2.675 that print as 2.67499999.
    double scaled = std::round(std::fabs(v) * scale * (1.0 + 1e-12));
    if (fast && scaled < kFastLimit) {
        auto n = static_cast<std::uint64_t>(scaled);
        zero = n == 0;
        char rev[24];
        int len = 0;
        do {
            rev[len++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0 || len <= decimals);
        int out = 0;
        while (len > decimals) buf[out++] = rev[--len];
        if (decimals > 0) {
            buf[out++] = '.';
            while (len > 0) buf[out++] = rev[--len];
        }
        buf[out] = '\0';
        return out;
    }
    int len = std::snprintf(buf, size, "%.*f", decimals, scaled / scale);
    len = std::clamp(len, 0, static_cast<int>(size) - 1);
    zero = std::stod(std::string(buf, static_cast<size_t>(len))) == 0.0;
    return len;
}

// The picture with its digit field (from `start` to `end`) filled with "*".
std::string starred(std::string_view pic, size_t start, size_t end) {
    std::string out(pic);
    for (size_t k = start; k < end; ++k) out[k] = '*';
    return out;
}

std::string formatNumber(double v, std::string_view pic, bool fillWhenTooWide) {
    // Locate the digit field: an optional "+" or "$$", then "#" places with at most one ".".
    size_t start = pic.find_first_of("#$+");
    if (start == std::string_view::npos) return std::string(pic);
    size_t i = start;
    bool dollar = false, plus = false;
    int before = 0, after = 0;
    if (pic.compare(i, 2, "$$") == 0) {
        dollar = true;
        before += 2;  // one place for the "$", one more digit place
        i += 2;
    } else if (pic[i] == '+') {
        plus = true;
        before += 1;
        i += 1;
    }
    while (i < pic.size() && pic[i] == '#') {
        ++before;
        ++i;
    }
    bool point = false;
    if (i < pic.size() && pic[i] == '.' && i + 1 < pic.size() && pic[i + 1] == '#') {
        point = true;
        ++i;
        while (i < pic.size() && pic[i] == '#') {
            ++after;
            ++i;
        }
    }

    // Infinity and NaN are no numbers to show: they fill the field.
    if (!std::isfinite(v)) return starred(pic, start, i);

    char digits[400];
    bool zero = true;
    const std::string_view text(
        digits, static_cast<size_t>(fixedDigits(v, after, digits, sizeof digits, zero)));
    const bool negative = v < 0 && !zero;
    const size_t dot = text.find('.');
    const std::string_view intPart = text.substr(0, dot);
    const char sign = plus ? (negative ? '-' : '+') : (negative ? '-' : '\0');
    const size_t bodySize = (sign != '\0' ? 1 : 0) + (dollar ? 1 : 0) + intPart.size();

    std::string out;
    out.reserve(pic.size() + bodySize + 2);
    out.append(pic.substr(0, start));
    if (static_cast<int>(bodySize) > before) {
        if (fillWhenTooWide) return starred(pic, start, i);
        out += '%';
    } else {
        out.append(static_cast<size_t>(before) - bodySize, ' ');
    }
    if (sign != '\0') out += sign;
    if (dollar) out += '$';
    out.append(intPart);
    if (point) {
        out += '.';
        out.append(text.substr(dot + 1));
    }
    out.append(pic.substr(i));
    return out;
}

}  // namespace

std::string formatPicture(double v, std::string_view pic) {
    return formatNumber(v, pic, false);
}

std::string formatFitted(double v, std::string_view pic) {
    return formatNumber(v, pic, true);
}

std::string numberTextBare(double v) {
    if (v == 0) return "0";
    if (!std::isfinite(v)) return "*";
    char buf[64];
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::string numberText(double v) {
    std::string s = numberTextBare(v);
    return v < 0 ? s : " " + s;
}

double parseNumber(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::string num;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        num += t[i++];
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            num += t[i++];
            any = true;
        }
    }
    if (!any) return 0;
    return std::strtod(num.c_str(), nullptr);
}

}  // namespace dietrix
