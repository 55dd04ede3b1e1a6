#pragma once
// Units and portions: the units offered for a food, the grams one unit weighs and the scale factor
// by which the record's values (given for one portion) are multiplied.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::diet {

// What the amounts of the diet stand for (chosen before foods are entered).
enum class EntriesBasis { NotChosen = 0, FoodFrequency = 1, DietAnalysis = 2 };

constexpr int kPortionTextLength = 14;
constexpr int kVolumeChainLength = 9;

// The volume chain MILLILITER, TSP, TBSP, FL OZ, 100MILL, CUP, QUART, LITER, GALLON: factor k
// tells how many units of chain position k - 1 make one unit of position k. The frequency factors
// turn DAY, WEEK and MONTH into amounts per day.
struct UnitTables {
    std::array<float, kVolumeChainLength> volumeChain = {
        1.0f, 4.92878f, 3.0f, 2.0f, 3.3815f, 2.36586f, 4.0f, 1.0567f, 3.78537f};
    std::array<float, 3> frequencyFactors = {1.0f, static_cast<float>(1.0 / 7),
                                             static_cast<float>(1.0 / 30)};
};

extern const std::array<const char*, kVolumeChainLength> kVolumeChainUnits;

// A household measure of a food, offered after the standard units: "medium (7" long)" of 118 g.
struct HouseholdMeasure {
    std::string name;        // as the food table names it
    float gramsPerUnit = 0;  // of one unit of it (the table's grams over its amount)
    std::string unit;        // the word the diet keeps: "MEDIUM", "SLICE"
};

// The units offered for one food, list positions 1 to n: the standard units (names[p - 1]), then
// the food's household measures.
struct UnitList {
    std::vector<std::string> names;
    std::vector<HouseholdMeasure> measures;
    int defaultPosition = 1;  // the unit highlighted when the list is first shown

    int size() const { return static_cast<int>(names.size() + measures.size()); }
    int standardSize() const { return static_cast<int>(names.size()); }
    bool isMeasure(int position) const { return position > standardSize(); }
    const HouseholdMeasure& measure(int position) const {
        return measures[static_cast<size_t>(position - standardSize() - 1)];
    }
    // The unit's word: the standard unit's name, or the measure's word.
    const std::string& name(int position) const {
        return isMeasure(position) ? measure(position).unit : names[position - 1];
    }
    bool isVolumeList() const { return names.size() == 14; }
};

// The word a household measure is kept by in the diet: its first word upper-cased ("MEDIUM" of
// "medium (7\" long)"), "SERVING" for an "NLEA serving"; at most 14 characters.
std::string measureUnitWord(std::string_view measureName);

// Adds the household measures of a food (name, amount, grams of the amount) to a diet-analysis
// list. A count portion (codes 0-3) whose weight a measure has takes that measure as the
// default: "medium" rather than "ITEM".
void addHouseholdMeasures(UnitList& list, int portionCode, float portionWeight,
                          const std::vector<HouseholdMeasure>& measures);

// The unit word of a portion name: the text behind its first two characters (the count and a
// blank, as in "1 SLICE"), without trailing blanks.
std::string portionWord(std::string_view portionName);

// The list for the entries basis and the portion code (0-15). `portionNames` supplies the own
// word of a count portion (codes 0-3). A basis not chosen counts as diet analysis.
UnitList buildUnitList(EntriesBasis basis, int portionCode,
                       const std::vector<std::string>& portionNames);

// The chain position of a volume portion code (4-9, 11, 13), or -1 for other codes.
int volumeChainPosition(int portionCode);

// `text` padded with blanks (or cut) to the 14 characters of a portion text.
std::string paddedPortionText(std::string_view text);

// The unit chosen for an amount: grams one unit weighs, the amount and portion text as kept in
// the diet (the hundred rule turns 2 x 100GRAM into 200 GRAMS) and the scale factor.
struct PortionChoice {
    float gramsPerUnit = 0;
    float amount = 0;
    std::string portionText;  // 14 characters
    float scaleFactor = 0;    // amount x grams per unit / portion weight
    // The unit as chosen and the amount as typed, before the hundred rule: a stored diet keeps
    // them so that a load makes the same choice again.
    std::string unit;
    float amountEntered = 0;
    // A household measure as chosen: its name in the food table and the grams of one unit of
    // it (empty and 0 for a standard unit). Two measures may share a unit word.
    std::string measureName;
    float measureGrams = 0;
};

// Grams per unit for list position `position` of `list`, a food of portion code `portionCode`
// whose portion weighs `portionWeight` grams (> 0), and `amount` units. A position outside the
// list counts as the list's default.
PortionChoice choosePortion(EntriesBasis basis, const UnitList& list, int position, int portionCode,
                            float portionWeight, float amount,
                            const UnitTables& tables = UnitTables{});

float scaleFactor(float amount, float gramsPerUnit, float portionWeight);

// The amount prompt: "SERVINGS per DAY" for food frequency (portion word, "S per ", unit), the
// unit followed by "S" for diet analysis.
std::string amountPromptText(EntriesBasis basis, std::string_view portionWord,
                             std::string_view unit);

}  // namespace dietrix::diet
