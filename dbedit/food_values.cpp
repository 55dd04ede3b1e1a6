#include "dbedit/food_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dietrix::dbedit {

bool printableName(std::string_view name) {
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return false;
    }
    return true;
}

FoodDraft blankFood(int item) {
    FoodDraft d;
    d.item = item;
    d.record.words.fill(diet::kNoDataWord);
    for (int s : {diet::kSlotPortionCode, diet::kSlotCategory, diet::kSlotSource}) {
        d.record.words[static_cast<size_t>(s)] = 0;
    }
    return d;
}

std::string valueText(double v) {
    if (v < 0 || std::isnan(v)) return "";
    char buf[40];
    if (v >= 1000) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    int decimals = v == 0 ? 0 : 3 - static_cast<int>(std::floor(std::log10(v)));
    decimals = std::clamp(decimals, 0, 4);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::optional<double> parseValue(std::string_view text) {
    std::string t(text);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    size_t start = t.find_first_not_of(' ');
    if (start == std::string::npos) return -1.0;
    t = t.substr(start);
    for (char c : t) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return std::nullopt;
    }
    if (t == "." || std::count(t.begin(), t.end(), '.') > 1) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

std::optional<std::int16_t> wordForTyped(double typed, bool per100g, double weight) {
    if (typed < 0) return diet::kNoDataWord;
    double v = per100g ? typed * weight / 100.0 : typed;
    if (v > kLargestValue) return std::nullopt;
    return diet::encodeWord(v);
}

double per100g(std::int16_t w, double weight) {
    float v = diet::decodeWord(w);
    if (v < 0 || !(weight > 0)) return -1;
    return v * 100.0 / weight;
}

}  // namespace dietrix::dbedit
