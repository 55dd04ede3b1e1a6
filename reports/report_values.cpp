#include "reports/report_values.h"

#include <algorithm>

#include "common/numbers.h"
#include "reports/text_encoding.h"

namespace dietrix::reports {

namespace {

std::string trimBlanks(std::string s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string valueText(double v) {
    if (v < 0) return "";
    if (v < 99.995) {
        // Three places at most, as the screens show them, without the zeros that say nothing.
        std::string t = trimBlanks(formatPicture(v, "##.###"));
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    }
    return trimBlanks(formatPicture(v, "########"));
}

std::string percentText(double v) {
    return trimBlanks(formatPicture(v, "###### %"));
}

std::string isoDate(const std::string& d) {
    if (d.size() == 10 && d[2] == '-' && d[5] == '-')
        return d.substr(6, 4) + "-" + d.substr(0, 2) + "-" + d.substr(3, 2);
    return d;
}

std::string cleanText(const std::string& cp437) {
    std::string s = cp437;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return fromCp437(s);
}

double listElement(const std::vector<double>& list, int index, double fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[size_t(index)] : fallback;
}

std::vector<int> displaySlots(const Tier2& config) {
    std::vector<int> slots;
    if (config.displayList.empty()) return slots;
    int n = std::clamp(config.displayList[0], 0, 60);
    for (int k = 1; k <= n && k < static_cast<int>(config.displayList.size()); ++k) {
        int nutrient = config.displayList[size_t(k)];
        if (nutrient >= 1 && nutrient <= 58) slots.push_back(nutrient + 2);
    }
    return slots;
}

std::string slotName(const Tier1& config, int slot) {
    if (slot < 0 || slot >= static_cast<int>(config.nutrientNames.size())) return "";
    std::string name = config.nutrientNames[size_t(slot)];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty() && name.back() == '+') name.pop_back();
    return cleanText(trimBlanks(name));
}

std::string slotUnit(const Tier1& config, int slot) {
    if (slot < 0 || slot >= static_cast<int>(config.nutrientUnits.size())) return "";
    return cleanText(trimBlanks(config.nutrientUnits[size_t(slot)]));
}

}  // namespace dietrix::reports
