#include "diet/data/unit_chooser.h"

#include <cstdio>

namespace dietrix::diet {

namespace {

constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleDownAndHorizontal = static_cast<char>(203);
constexpr char kArrowLeft = 27;
constexpr char kArrowRight = 26;

}  // namespace

int moveUnitSelection(const UnitList& list, int p, ChooserKey key) {
    int n = list.size();
    switch (key) {
        case ChooserKey::Left:
            --p;
            break;
        case ChooserKey::Right:
            ++p;
            break;
        case ChooserKey::Up:
        case ChooserKey::Down:
            if (list.isVolumeList() && !list.isMeasure(p)) p = p < 8 ? p + 7 : p - 7;
            break;
    }
    if (p < 1) p = n;
    if (p > n) p = 1;
    return p;
}

ChooserText shortChooserLine(const UnitList& list) {
    std::string line = " [";
    line += kArrowLeft;
    line += kArrowRight;
    line += "]";
    for (const std::string& name : list.names) line += " " + name;
    if (!list.measures.empty()) line += "  " + measureCountText(list);
    return {24, 2, line.substr(0, 78)};
}

std::string measureCountText(const UnitList& list) {
    const size_t n = list.measures.size();
    return "+ " + std::to_string(n) + (n == 1 ? " household measure" : " household measures");
}

ChooserText measureChooserLine(const UnitList& list, int p) {
    std::string line = " [";
    line += kArrowLeft;
    line += kArrowRight;
    line += "] ";
    const HouseholdMeasure& m = list.measure(p);
    const int k = p - list.standardSize();
    char grams[32];
    std::snprintf(grams, sizeof grams, "%.4g", static_cast<double>(m.gramsPerUnit));
    line += "Measure " + std::to_string(k) + " of " + std::to_string(list.measures.size()) +
            ": 1 " + m.name + " = " + grams + " g";
    return {24, 2, line.substr(0, 78)};
}

ChooserText volumeChooserRow(int row) {
    switch (row) {
        case 23:
            return {23, 1,
                    std::string(18, kDoubleHorizontal) + kDoubleDownAndHorizontal +
                        std::string(61, kDoubleHorizontal)};
        case 24:
            return {24, 1,
                    std::string("Use cursor arrows ") + kDoubleVertical +
                        " GRAM    OUNCE   100GRAM POUND   KILO    MILLILITER TSP      "};
        default:
            return {25, 1,
                    std::string("to select portion ") + kDoubleVertical +
                        " TBSP    FL OZ   100MILL CUP     QUART   LITER      GALLON   "};
    }
}

ChooserText selectedUnitText(const UnitList& list, int p) {
    if (list.isMeasure(p)) {
        ChooserText line = measureChooserLine(list, p);
        const size_t at = line.text.find(": 1 ") + 4;
        return {line.row, line.column + static_cast<int>(at),
                line.text.substr(at, line.text.rfind(" = ") - at)};
    }
    const std::string& name = list.name(p);
    ChooserText line =
        list.isVolumeList() ? volumeChooserRow(p < 8 ? 24 : 25) : shortChooserLine(list);
    size_t at = line.text.find(name);
    if (at == std::string::npos) at = 0;
    return {line.row, line.column + static_cast<int>(at), name};
}

}  // namespace dietrix::diet
