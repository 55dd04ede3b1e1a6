#include "diet/data/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace dietrix::diet {

const std::array<const char*, kVolumeChainLength> kVolumeChainUnits = {
    "MILLILITER", "TSP", "TBSP", "FL OZ", "100MILL", "CUP", "QUART", "LITER", "GALLON"};

namespace {

const std::array<const char*, 5> kWeightUnits = {"GRAM", "OUNCE", "100GRAM", "POUND", "KILO"};
constexpr std::array<float, 5> kGramsPerWeightUnit = {1.0f, 28.35f, 100.0f, 453.6f, 1000.0f};
const std::array<const char*, 3> kFrequencyUnits = {"DAY", "WEEK", "MONTH"};

// Two digits per code from code 4 on: the list position of the portion's own unit.
constexpr std::string_view kDefaultPositions = "070809111214021303100405";

bool isVolumeCode(int code) {
    return (code >= 4 && code <= 9) || code == 11 || code == 13;
}

}  // namespace

std::string portionWord(std::string_view portionName) {
    std::string word = portionName.size() > 2 ? std::string(portionName.substr(2)) : "";
    while (!word.empty() && word.back() == ' ') word.pop_back();
    return word;
}

int volumeChainPosition(int code) {
    switch (code) {
        case 4:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        case 7:
            return 5;
        case 8:
            return 6;
        case 9:
            return 8;
        case 11:
            return 7;
        case 13:
            return 4;
        default:
            return -1;
    }
}

UnitList buildUnitList(EntriesBasis basis, int code, const std::vector<std::string>& portionNames) {
    UnitList list;
    if (basis == EntriesBasis::FoodFrequency) {
        list.names.assign(kFrequencyUnits.begin(), kFrequencyUnits.end());
        list.defaultPosition = 1;
        return list;
    }
    list.names.assign(kWeightUnits.begin(), kWeightUnits.end());
    if (code >= 0 && code <= 3) {
        list.names.push_back(code < static_cast<int>(portionNames.size())
                                 ? portionWord(portionNames[code])
                                 : std::string());
        list.defaultPosition = 6;
        return list;
    }
    if (isVolumeCode(code)) {
        // List positions 6 to 14 are the chain in the order of the two chooser rows.
        list.names.insert(list.names.end(), kVolumeChainUnits.begin(), kVolumeChainUnits.end());
    }
    if (code >= 4 && code <= 15) {
        list.defaultPosition = std::stoi(std::string(kDefaultPositions.substr(2 * code - 8, 2)));
    }
    return list;
}

std::string measureUnitWord(std::string_view name) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : std::string(name) + " ") {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-') {
            cur += static_cast<char>(std::toupper(u));
        } else if (!cur.empty()) {
            words.push_back(cur);
            cur.clear();
        }
    }
    // Words that name a standard unit take the next word too, so that a stored diet finds the
    // measure again rather than the unit ("CUP MASHED", not the CUP of the food's density).
    static const std::vector<std::string> kStandard = {
        "GRAM", "OUNCE", "POUND", "KILO",   "MILLILITER", "TSP", "TBSP", "FL",    "FL OZ",
        "CUP",  "QUART", "LITER", "GALLON", "OZ",         "LB",  "ITEM", "SLICE", "PIECE"};
    std::string word;
    for (const std::string& w : words) {
        if (w == "NLEA") continue;
        if (std::isdigit(static_cast<unsigned char>(w[0]))) continue;  // "1/2", "3" of a size
        word = word.empty() ? w : word + " " + w;
        if (std::find(kStandard.begin(), kStandard.end(), word) == kStandard.end()) break;
    }
    if (word.empty()) return "MEASURE";
    return word.substr(0, kPortionTextLength - 1);  // room for the plural S
}

void addHouseholdMeasures(UnitList& list, int portionCode, float portionWeight,
                          const std::vector<HouseholdMeasure>& measures) {
    for (const HouseholdMeasure& m : measures) {
        if (!(m.gramsPerUnit > 0)) continue;
        HouseholdMeasure kept = m;
        if (kept.unit.empty()) kept.unit = measureUnitWord(kept.name);
        list.measures.push_back(kept);
        const bool sameWeight =
            std::fabs(kept.gramsPerUnit - portionWeight) <= 0.005f * std::max(portionWeight, 1.0f);
        if (portionCode >= 0 && portionCode <= 3 && sameWeight &&
            list.defaultPosition <= list.standardSize()) {
            list.defaultPosition = list.size();
        }
    }
}

std::string paddedPortionText(std::string_view text) {
    std::string out(text.substr(0, kPortionTextLength));
    out.resize(kPortionTextLength, ' ');
    return out;
}

float scaleFactor(float amount, float gramsPerUnit, float portionWeight) {
    return amount * gramsPerUnit / portionWeight;
}

PortionChoice choosePortion(EntriesBasis basis, const UnitList& list, int p, int code, float w,
                            float a, const UnitTables& tables) {
    PortionChoice choice;
    if (list.size() == 0) return choice;
    if (p < 1 || p > list.size()) p = list.defaultPosition;
    std::string text = list.name(p);
    choice.unit = text;
    choice.amountEntered = a;
    if (a > 1) text += "S";
    float g = w;
    if (list.isMeasure(p)) {
        g = list.measure(p).gramsPerUnit;
        choice.measureName = list.measure(p).name;
        choice.measureGrams = g;
    } else if (basis == EntriesBasis::FoodFrequency) {
        g = w * tables.frequencyFactors[p - 1];
    } else {
        g = p <= 5 ? kGramsPerWeightUnit[p - 1] : w;
        int q = volumeChainPosition(code);
        if (list.isVolumeList() && p >= 6 && q >= 0) {
            // w is the weight of one unit of the portion's own volume unit; walk the chain from
            // there to the chosen unit.
            int t = p - 6;
            for (int k = q + 1; k <= t; ++k) g *= tables.volumeChain[k];
            for (int k = q; k > t; --k) g /= tables.volumeChain[k];
        }
        if (text.compare(0, 3, "100") == 0) {
            text = text.compare(3, 4, "GRAM") == 0 ? "GRAMS" : "MILLILITERS";
            a *= 100;
            g /= 100;
        }
    }
    choice.gramsPerUnit = g;
    choice.amount = a;
    choice.portionText = paddedPortionText(text);
    choice.scaleFactor = scaleFactor(a, g, w);
    return choice;
}

std::string amountPromptText(EntriesBasis basis, std::string_view word, std::string_view unit) {
    if (basis == EntriesBasis::FoodFrequency) {
        return std::string(word) + "S per " + std::string(unit);
    }
    return std::string(unit) + "S";
}

}  // namespace dietrix::diet
