#include "tools/portion_choice.h"

#include <cctype>
#include <string_view>

namespace dietrix::tools {

namespace {

// How many units of the previous chain position make one unit of this one: millilitre, TSP, TBSP,
// FL OZ, 100MILL, CUP, QUART, LITER, GALLON.
constexpr double kChainFactors[9] = {1, 4.92878, 3, 2, 3.3815, 2.36586, 4, 1.0567, 3.78537};

int chainPosition(int code) {
    switch (code) {
        case kTsp:
            return 1;
        case kTbsp:
            return 2;
        case kFlOz:
            return 3;
        case k100Mill:
            return 4;
        case kCup:
            return 5;
        case kQuart:
            return 6;
        case kLiter:
            return 7;
        case kGallon:
            return 8;
        default:
            return -1;
    }
}

double fixedWeight(int code) {
    switch (code) {
        case kOunce:
            return 28.35;
        case k100Gram:
            return 100;
        case kPound:
            return 453.6;
        case kKilo:
            return 1000;
        default:
            return 0;
    }
}

constexpr std::string_view kNoPortion[] = {
    "package",  "can",     "jar",   "container", "bag",   "box",   "cubic", "roast",
    "turkey",   "chicken", "head",  "pie",       "cake",  "pizza", "loaf",  "bunch",
    "carton",   "bottle",  "order", "recipe",    "batch", "yield", "pkg",   "whole",
    "envelope", "pouch",   "tub",   "carcass",   "pan"};

std::string firstWords(const std::string& name, int count) {
    std::string out;
    int words = 0;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalpha(c)) {
            out += static_cast<char>(std::tolower(c));
        } else if (!out.empty() && out.back() != ' ') {
            if (++words == count) break;
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::optional<double> density(const TableFood& food) {
    for (const TableMeasure& m : food.measures) {
        std::optional<int> code = measureCode(m.name);
        if (code && millilitres(*code) > 0) return m.grams / m.amount / millilitres(*code);
    }
    return std::nullopt;
}

}  // namespace

double millilitres(int code) {
    int p = chainPosition(code);
    if (p < 0) return 0;
    double ml = 1;
    for (int k = 1; k <= p; ++k) ml *= kChainFactors[k];
    return ml;
}

std::optional<int> measureCode(const std::string& measureName) {
    std::string two = firstWords(measureName, 2);
    std::string one = firstWords(measureName, 1);
    if (two == "fl oz") return kFlOz;
    if (one == "cup" || one == "cups" || one == "c") return kCup;
    if (one == "tbsp" || one == "tablespoon" || one == "tablespoons" || one == "tbs") return kTbsp;
    if (one == "tsp" || one == "teaspoon" || one == "teaspoons") return kTsp;
    if (one == "oz") return kOunce;
    if (one == "lb" || one == "pound") return kPound;
    if (one == "quart" || one == "qt") return kQuart;
    if (one == "gallon" || one == "gal") return kGallon;
    if (one == "liter" || one == "litre" || one == "l") return kLiter;
    if (one == "slice" || one == "slices") return kSlice;
    if (one == "piece" || one == "pieces" || one == "pcs") return kPiece;
    if (one == "serving" || one == "portion" || two == "nlea serving") return kServing;
    if (one.empty()) return std::nullopt;
    for (std::string_view bad : kNoPortion) {
        if (one == bad || one == std::string(bad) + "s") return std::nullopt;
    }
    return kItem;
}

namespace {

// A count portion heavier than this (a whole fillet, a large pie) is not what a client eats at
// once; the ounce or the cup does better.
constexpr double kLargestCount = 250;

// How a counsellor would rather weigh a portion, lower first: a medium piece, a slice or a piece,
// another count, a cup, a tablespoon, a fluid ounce, a teaspoon, an ounce, a serving; the big
// units (pounds, quarts, gallons, litres) and heavy counts only when nothing else is there.
int portionRank(const TableMeasure& m, int code, int group) {
    const double perUnit = m.grams / m.amount;
    if (group == 4 && code == kTbsp) return 0;  // fats and oils by the tablespoon
    if (group == 2 && code == kTsp) return 0;   // spices by the teaspoon
    switch (code) {
        case kItem:
            if (perUnit > kLargestCount) return 20;
            return firstWords(m.name, 1) == "medium" ? 1 : 3;
        case kSlice:
        case kPiece:
            return perUnit > kLargestCount ? 20 : 2;
        case kCup:
            return 4;
        case kTbsp:
            return 5;
        case kFlOz:
            return 6;
        case kTsp:
            return 7;
        case kOunce:
            return 8;
        case kServing:
            return perUnit > kLargestCount ? 20 : 9;
        default:  // pound, quart, gallon, litre
            return 21;
    }
}

}  // namespace

Portion naturalPortion(const TableFood& food) {
    const TableMeasure* best = nullptr;
    int bestCode = k100Gram, bestRank = 1000;
    for (const TableMeasure& m : food.measures) {
        std::optional<int> code = measureCode(m.name);
        if (!code) continue;
        const int rank = portionRank(m, *code, food.group);
        if (rank < bestRank) {  // the first of equal rank, in the order USDA lists them
            best = &m;
            bestCode = *code;
            bestRank = rank;
        }
    }
    if (!best) return Portion{k100Gram, 100};
    const double w = fixedWeight(bestCode);
    return Portion{bestCode, w > 0 ? w : best->grams / best->amount};
}

std::optional<Portion> portionIn(const TableFood& food, int code) {
    if (double w = fixedWeight(code); w > 0) return Portion{code, w};
    if (millilitres(code) > 0) {
        if (std::optional<double> d = density(food)) return Portion{code, *d * millilitres(code)};
        return std::nullopt;
    }
    for (const TableMeasure& m : food.measures) {
        if (measureCode(m.name) == code) return Portion{code, m.grams / m.amount};
    }
    return std::nullopt;
}

}  // namespace dietrix::tools
