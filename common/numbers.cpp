#include "common/numbers.h"

#include <cmath>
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

// Digits of |v| rounded to `decimals` places, without sign: "12.50", "0.5" becomes "0.50".
std::string fixedDigits(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    // Round halves away from zero on the scaled value; the small bias absorbs binary fractions
    // such as 2.675 that print as 2.67499999.
    double scaled = std::round(std::fabs(v) * scale * (1.0 + 1e-12));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
    return buf;
}

}  // namespace

std::string formatPicture(double v, std::string_view pic) {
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
    std::string prefix(pic.substr(0, start));
    std::string suffix(pic.substr(i));

    std::string digits = fixedDigits(v, after);
    bool negative = v < 0 && std::stod(digits) != 0.0;
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = point ? digits.substr(digits.find('.') + 1) : "";
    std::string sign = plus ? (negative ? "-" : "+") : (negative ? "-" : "");
    std::string body = sign + (dollar ? "$" : "") + intPart;
    std::string out;
    if (static_cast<int>(body.size()) > before) {
        out = "%" + body;
    } else {
        out = std::string(before - body.size(), ' ') + body;
    }
    if (point) out += "." + fracPart;
    return prefix + out + suffix;
}

std::string numberTextBare(double v) {
    if (v == 0) return "0";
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
