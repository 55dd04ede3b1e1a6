#pragma once
// The current diet (or recipe): up to its capacity of foods (20 unless the installation sets more),
// each with its amount and unit, and the totals of their scaled values. Position 0 holds a food
// that is only being looked at.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/derived_measures.h"
#include "diet/data/food_decode.h"
#include "diet/data/units.h"

namespace dietrix::diet {

constexpr int kDietCapacity = 20;   // the foods a diet holds unless the settings say more
constexpr int kMostDietFoods = 99;  // the largest capacity a setting gives
constexpr int kLastTotalSlot = 60;  // value slots 0-60 are totalled; 61 holds the CSI
constexpr int kNoMealCode = 32;     // a blank
inline constexpr const char* kUntitledDiet = "Untitled";
// The largest serving a food of the diet holds (in its own unit; the amount prompt's limit) and
// the largest value a total of the diet reaches (the largest value a value word holds). Beyond
// them the screens have no room and single precision soon runs out.
constexpr float kLargestServing = 999900;
constexpr double kLargestTotal = 9999000;

struct DietFood {
    int itemNumber = 0;
    int mealCode = 0;         // 32 for no meal, or the code of B, M, L, A, D or E
    std::string name;         // 26 characters, from the record
    std::string portionText;  // 14 characters
    float serving = 0;        // in units of the portion text
    float gramWeight = 0;     // grams of the food in the diet
    float scaleFactor = 0;    // multiplier of the record's values
    // The record's values as decoded, and the food's contribution: values 0-60 scaled (positive
    // ones only), 61 the food's CSI, 62-63 category and source as read. They are kept so that a
    // food can be taken out of the totals exactly.
    SlotValues recordValues{};
    std::array<float, kExchangeGroups> recordExchange{};
    SlotValues values{};
    std::array<float, kExchangeGroups> exchange{};
    int portionCode = 0;
    int category = 0;
    int source = 0;
    // How the food was measured when it was entered (the unit as chosen, the amount as typed and
    // the scale factor that gave), and the whole-diet factors applied to it since, in order: a
    // stored diet replays them to reach the same values bit for bit.
    std::string entryUnit;
    float entryAmount = 0;
    float entryScaleFactor = 0;
    std::string entryMeasureName;  // a household measure's name and grams, when one was chosen
    float entryMeasureGrams = 0;
    std::vector<float> multipliedBy;
};

struct Diet {
    std::array<DietFood, kMostDietFoods + 1> foods;  // 1 to count; 0 the food being looked at
    int count = 0;
    std::string name = kUntitledDiet;
    SlotTotals totals{};      // double precision; 61 is the diet's CSI
    MissingCounts missing{};  // per slot 0-60, foods that lack the value
    std::array<float, kExchangeGroups> exchangeTotals{};
    int savedMark = 0;  // the unsaved-diet guard is silent when not 0
    // Whole-diet factors applied to the totals since they were last summed from the foods.
    std::vector<float> totalsMultipliedBy;
};

enum class DietError {
    None,
    DietFull,         // the diet holds as many foods as its capacity already
    NoPortionWeight,  // the record's portion weight is 0 or missing: no scale factor exists
    NoSuchPosition,
    ServingTooLarge,  // a serving would pass kLargestServing
    TotalTooLarge,    // a total of the diet (or a value of the food alone) would pass kLargestTotal
};

// The message a screen shows (with a beep) for a refused food; empty for DietError::None.
const char* dietErrorMessage(DietError error);
// "The diet holds 20 foods; no more can be added." for a diet of that capacity.
std::string dietFullMessage(int capacity);

// The meal code of the text that chose a food: the code of its last character (upper-cased) when
// that is one of B, M, L, A, D, E or a blank, else 32.
int mealCodeFromEntry(std::string_view entryText);

// A food scaled by `portion`: name, item number, amounts and its contribution. Refuses a food
// whose portion weight is not above 0.
DietError prepareFood(const DecodedFood& food, const PortionChoice& portion, int mealCode,
                      DietFood& out);

// Whether `food` fits at `position` of the diet: its serving at most kLargestServing and every
// total of slots 0-61 and of the exchange groups at most kLargestTotal with it. `position` is
// count + 1 for a food that is added, 1 to count for one that replaces the food there, and 0 for
// a food that is only looked at (its own values are checked).
DietError servingFits(const Diet& diet, const DietFood& food, int position);

// Adds a food at position count + 1 and updates the totals. Refused when the diet holds
// `capacity` foods, the food has no portion weight or its serving does not fit (servingFits);
// nothing changes then.
DietError addFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion, int mealCode,
                  int capacity = kDietCapacity);

// Puts a food that is only looked at into position 0; the totals do not change. Refused when its
// serving does not fit (servingFits, position 0).
DietError viewFood(Diet& diet, const DecodedFood& food, const PortionChoice& portion);

// Takes the food at `position` (1 to count) out of the diet; the later foods move up one place.
DietError removeFood(Diet& diet, int position);

// Gives the food at `position` a new amount and unit; its place, name and meal code are kept.
// Refused, with nothing changed, when the new serving does not fit (servingFits).
DietError changeServing(Diet& diet, int position, const PortionChoice& portion);

// Totals, missing counts, exchange totals and the diet CSI from the foods of the diet, in order.
void recomputeTotals(Diet& diet);

// Adds one food's contribution: its values of slots 0-60 above 0 to the totals, a missing value to
// the missing count (0 changes nothing), its exchange values to the exchange totals.
void addContribution(const DietFood& food, SlotTotals& totals, MissingCounts& missing,
                     std::array<float, kExchangeGroups>& exchangeTotals);

// Multiplies the diet by `factor` (averaging divides by N): the totals of slots 0-61, the three
// amounts of every food, the food contributions and the exchange totals; the missing counts stay.
// Refused, with nothing changed, when a serving would pass kLargestServing or a total (or the
// size of a missing CSI) kLargestTotal.
DietError multiplyDiet(Diet& diet, float factor);

// The two halves of multiplyDiet: one food's amounts and contribution, and the diet's totals and
// exchange totals. Neither records the factor.
void multiplyFood(DietFood& food, float factor);
void multiplyTotals(Diet& diet, float factor);

// The diet name after averaging or expanding: the name, the sign ("/" or "x") and the number as
// typed ("Untitled", "/", "7" give "Untitled/7"). Of a name longer than 19 characters, whole
// factors are dropped from the front of its history until it fits (then the rest is cut), so
// that no factor is shown that was not applied.
std::string averagedDietName(std::string_view name, char sign, std::string_view typed);

// The name of several days combined into their average: "NAME avg 3 days", at most
// kLongestDietName characters; a longer NAME loses whole factors from the front of its history
// first, as above, then is cut.
constexpr size_t kLongestDietName = 24;
std::string combinedDietName(std::string_view name, int days);

// Brings the portion texts of all foods up to date after a multiplication; a portion text holding
// "/" ends the work for that food and all later ones.
void normaliseDietPortions(Diet& diet, const UnitTables& tables = UnitTables{});

// Empties the diet (foods, totals, missing counts, exchange totals), names it "Untitled" and
// clears the saved mark.
void clearDiet(Diet& diet);

// The food's line in the diet list, as drawn from column 29: position in 4 places, a blank, item
// number in 4 places, the meal code, a blank, 25 characters of the name and a blank; the serving
// at column 66 in the screen number format (a dash when negative) and a blank; the first 7
// characters of the portion text at column 73. The line is 51 characters long.
std::string dietLineText(const Diet& diet, int position);

}  // namespace dietrix::diet
