#pragma once
// The common area: the state handed from program to program, in three tiers. A program holds a
// prefix of the tiers; at a hand-over the receiver keeps every tier that both it and the sender
// hold and finds every further tier of its own empty (texts empty, numbers 0).
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dietrix {

struct Colours {
    int foreground = 0;  // 0-15, plus 16 for blinking
    int background = 0;  // 0-7
};

// Tier 1: held by every program.
struct Tier1 {
    Colours colours;
    std::vector<std::string> nutrientNames = std::vector<std::string>(65);    // by value slot 0-61
    std::vector<std::string> nutrientUnits = std::vector<std::string>(65);    // by value slot 0-61
    std::vector<std::string> nutrientAbbrevs = std::vector<std::string>(65);  // by value slot 0-61
    std::vector<std::string> programTitles = std::vector<std::string>(21);    // 0-20
};

// Tier 2: the rest of the configuration; held by all programs but the fitness program.
struct Tier2 {
    std::vector<std::string> categoryNames = std::vector<std::string>(32);
    std::vector<std::string> textList5 = std::vector<std::string>(8);
    std::vector<std::string> textList6 = std::vector<std::string>(4);
    std::vector<std::string> portionNames = std::vector<std::string>(21);  // 0-9 file, 10-15 fixed
    std::vector<std::string> sourceNames = std::vector<std::string>(11);
    std::vector<std::string> exchangeGroupNames = std::vector<std::string>(7);  // 1-6 used
    std::vector<std::string> textList8 = std::vector<std::string>(6);
    std::string analysisCommandTail;
    std::vector<double> screenConstants = std::vector<double>(16);
    std::vector<int> displayList = std::vector<int>(65);  // [0] = N, [1..N] nutrient numbers
    std::vector<int> ratioList = std::vector<int>(7);     // [0] = R, pairs of value slots
    std::vector<std::string> spareTexts = std::vector<std::string>(7);
    std::vector<int> positionTable = std::vector<int>(65);  // by nutrient number 1-58
    std::vector<double> goalConstants = std::vector<double>(26);
    std::vector<double> energyFactors =
        std::vector<double>(4);  // protein, carbohydrate, fat, alcohol
};

// What the screen constants of tier 2 hold, by index (3, 4, 8 and 9 are not read).
namespace screen_constant {
inline constexpr int ColourWord = 0;         // background x 256 + foreground
inline constexpr int BarOfTheDiet = 1;       // bar character of the foods already in the diet
inline constexpr int BarOfTheAddedFood = 2;  // bar character of the food just added
inline constexpr int PercentTolerance =
    5;                                    // points around 100 % that count as neither low nor high
inline constexpr int ExchangeStep = 6;    // the step exchange values are rounded to
inline constexpr int FullBarPercent = 7;  // per cent of the allowance at the full bar width
inline constexpr int ChartBarStart = 10;
inline constexpr int ChartAxis = 11;
inline constexpr int ChartScaleMark = 12;
inline constexpr int FirstShade = 13;   // protein and polyunsaturated fat
inline constexpr int SecondShade = 14;  // fat and monounsaturated fat
inline constexpr int ThirdShade = 15;   // carbohydrate, saturated fat and alcohol
}  // namespace screen_constant

// What the goal constants of tier 2 hold, by index; the goals are per cent of energy.
namespace goal_constant {
inline constexpr int ActualBar = 0;  // character of the "actual" bar of the goal charts
inline constexpr int GoalBar = 1;    // character of the "goal" bar
inline constexpr int Protein = 4;
inline constexpr int Carbohydrate = 5;
inline constexpr int Fat = 6;
inline constexpr int Alcohol = 7;
inline constexpr int FatOfTheProfile = 8;  // total fat of the fat profile
inline constexpr int SaturatedFat = 9;
inline constexpr int MonounsaturatedFat = 10;
inline constexpr int PolyunsaturatedFat = 11;
}  // namespace goal_constant

// The report comment lines, part of the diet analysis working state.
struct ReportComments {
    std::array<std::string, 101> lines;  // 0-100
    int count = 0;
    std::string editorTitle;
    int maxLines = 100;
    int leftMargin = 1;
    int rightMargin = 78;
    int width = 78;
};

// Tier 3: the working state of the diet analysis, held by the diet program, the nutrient sort
// and the comments editor. The diet program extends it with the diet itself; an empty tier is a
// null pointer, which a receiver holding tier 3 replaces by a fresh state (request code 0).
struct WorkingState {
    virtual ~WorkingState() = default;
    int requestCode = 0;
    std::string handOverTo;
    ReportComments comments;
};

struct CommonArea {
    Tier1 tier1;
    Tier2 tier2;
    std::unique_ptr<WorkingState> tier3;

    // Empties every tier above `keep` (0 to 3).
    void emptyTiersAbove(int keep) {
        if (keep < 1) tier1 = Tier1{};
        if (keep < 2) tier2 = Tier2{};
        if (keep < 3) tier3.reset();
    }
};

}  // namespace dietrix
