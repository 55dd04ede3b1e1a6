#include "diet/data/portion_normalise.h"

#include <array>
#include <string_view>

namespace dietrix::diet {

namespace {

// Positions 4 to 12 are the volume chain positions 0 to 8.
const std::array<std::string_view, 13> kWords = {
    "SERVING", "ITEM",    "SLICE", "PIECE", "MILLILITER", "TSP",   "TBSP",
    "FL OZ",   "100MILL", "CUP",   "QUART", "LITER",      "GALLON"};

std::string first4(std::string_view s) {
    return std::string(s.substr(0, 4));
}

// A word matches T when T's first four characters are the word's first four, or those followed
// by "S" (so that TSPS and CUPS match TSP and CUP).
bool matches(const std::string& t, int j) {
    std::string k = first4(t), w = first4(kWords[j]);
    return k == w || k == w + "S";
}

int unitIndex(const std::string& k, std::string& t) {
    for (int j = 0; j < 13; ++j) {
        if (first4(kWords[j]) == k) return j;
    }
    if (k == "CUPS") return 9;
    if (k == "TABL") {
        t = "TBSP";
        return 6;
    }
    if (k == "TEAS") {
        t = "TSP";
        return 5;
    }
    if (k == "TSPS") return 5;
    if (t.compare(0, 2, "ML") == 0) return 4;
    return -1;
}

}  // namespace

NormalisedPortion normalisePortion(float a, const std::string& portionText, float g,
                                   const UnitTables& tables) {
    std::string t = portionText;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.find('/') != std::string::npos) return {a, portionText, true};
    // Chain factor k: units of chain position k - 1 in one unit of position k.
    auto factor = [&](int k) { return tables.volumeChain[k]; };

    if (!(a > 0.25f && a < 4)) {
        const std::string k = first4(t);
        int j = unitIndex(k, t);
        if (j == 4 || j == 8 || j == 11) {
            if (k == "100M") {
                a *= 100;
                t = "MILLILITER";
            }
            if ((k == "MILL" || t == "ML") && a >= 1000) {
                a /= 1000;
                t = "LITER";
            } else if ((k == "LITE" || t == "LITER") && a < 1) {
                a *= 1000;
                t = "MILLILITER";
            }
        } else if (j == 5 || j == 6 || j == 7 || j == 9 || j == 10 || j == 12) {
            if (a < 4) {
                for (int w = 12; w >= 6; --w) {
                    if (matches(t, w) && a < 1) {
                        a *= factor(w - 4);
                        t = std::string(kWords[w - 1]);
                    }
                }
            } else {
                for (int w = 4; w <= 11; ++w) {
                    if (matches(t, w) && a >= factor(w - 3)) {
                        a /= factor(w - 3);
                        t = std::string(kWords[w + 1]);
                    }
                }
            }
            // A chain that stopped at a metric unit goes back to the customary one beside it.
            if (t == "LITER") {
                t = "QUART";
                a *= 1.0567f;
            }
            if (t == "QUART" && a >= 4) {
                t = "GALLON";
                a *= 0.25f;
            }
            if (t == "100MILL") {
                t = "FL OZ";
                a *= 3.3815f;
            }
        } else if (k == "GRAM") {
            if (g >= 1000) {
                a = g / 1000;
                t = "KILO";
            }
        } else if (k == "KILO") {
            if (g < 1000) {
                a = g;
                t = "GRAM";
            }
        } else if (g >= 453.6f) {
            a = g * 0.00220459f;
            t = "POUND";
        } else if (g >= 28.35f) {
            a = g * 0.0352734f;
            t = "OUNCE";
        } else {
            a = g;
            t = "GRAM";
        }
    }
    if (a > 1 && (t.empty() || t.back() != 'S')) t += "S";
    return {a, paddedPortionText(t), false};
}

}  // namespace dietrix::diet
