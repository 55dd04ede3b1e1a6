#include "sort/listing_format.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace dietrix::sort {

std::string listingNumber(double v) {
    if (v < 0) return "   -  ";
    if (v < 99.9995) return formatFitted(v, "##.###");
    if (v < 999900) return formatFitted(v, "######");
    return formatFitted(v, "#######");
}

std::string shortNumber(double v) {
    if (v <= 0) return "     ";
    if (v < 999.5) return formatFitted(v, "###.#");
    return formatFitted(v, "#####");
}

std::string centredIn(std::string_view text, int width) {
    const int len = static_cast<int>(text.size());
    int blanks = len >= width ? 0 : static_cast<int>(roundHalfAway((width - len) / 2.0));
    return std::string(blanks, ' ') + std::string(text);
}

std::string centredLabel(std::string_view label) {
    const int len = static_cast<int>(label.size());
    int blanks = len >= 13 ? 0 : (13 - len) / 2;
    return std::string(blanks, ' ') + std::string(label);
}

std::string withoutTrailingPlus(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty() && name.back() == '+') name.remove_suffix(1);
    return std::string(name);
}

double roundToStep(double v, double step) {
    if (!(step > 0)) return v;
    // The small bias keeps exact halves such as 0.25 from falling below .5 in binary.
    return std::floor(v / step + 0.5 + 1e-9) * step;
}

std::string fitted(std::string_view text, int width) {
    std::string s(text.substr(0, std::min<size_t>(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

}  // namespace dietrix::sort
