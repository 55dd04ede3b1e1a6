#pragma once
// The working state of the diet analysis (tier 3 of the common area): the current diet, the food
// being read, search results, the allowance set, the menu table and flags, units and settings. It
// survives the hand-overs to the nutrient sort and the comments editor and back.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/common_area.h"
#include "diet/data/allowances.h"
#include "diet/data/categories.h"
#include "diet/data/diet_model.h"
#include "diet/data/food_decode.h"
#include "diet/data/search_results.h"
#include "diet/data/units.h"

namespace dietrix::diet {

enum class MenuFlag { Main, Expanded };

// What the graphic analysis shows: nothing (the menu), one food, or the diet.
enum class AnalysisSubject { None = 0, SingleFood = 1, Diet = 2 };

// Titles of the expanded menu, read from "menus": entries column by column (6, 6, 5, 5, 4, 4),
// then the six column titles.
struct MenuTable {
    std::array<std::string, 30> entryTitles;
    std::array<std::string, 6> columnTitles;
};

struct UnitsState {
    UnitTables tables;
    UnitList list;  // the units offered for the food being entered
};

struct DietSettings {
    int percentageBase = 100;
    int displayMode = 1;
    std::vector<int> displayPositions;  // value slots of the display list entries 1..N
    int dietCapacity = kDietCapacity;   // the foods a diet holds: the diet-capacity setting
};

struct OutputSettings {
    std::string device = "scrn:";
    int reportWidth = 80;
    // The heading of the listings; it is printed once per run, which sets the flag.
    std::string heading;
    bool headingPrinted = false;
};

// The client of the client files a diet is for: it belongs to that client only while the number,
// the name and the starting date all match the client file (numbers are reused after a delete).
// Name and date are kept without their trailing blanks; number 0 is no client.
struct ClientLink {
    int number = 0;
    std::string name;
    std::string startingDate;  // as the client file holds it

    bool linked() const { return number > 0; }
    bool operator==(const ClientLink&) const = default;
};

// "#3 Jane Doe": the client line of the main screen and the reports; empty when not linked.
std::string clientLinkText(const ClientLink& link);

// Where the diet list window stands, kept from one screen that shows it to the next.
struct ScreenState {
    int dietListFirst = 1;  // first and last diet positions shown in the list window
    int dietListLast = 0;
};

struct StoredDiet;

struct DietState : dietrix::WorkingState {
    Diet diet;
    FoodDataBase foods;  // the index and the category tables
    SearchResults searchResults;
    AllowanceSet allowances;
    ClientLink client;  // the client the diet is for, from the choose client screen

    MenuTable menus;
    MenuFlag menuFlag = MenuFlag::Main;
    // The menu letter (upper case) whose function set the request code; the nutrient sort takes
    // its job from it (J, K, L the sorts; M, N, O the tables).
    int menuKey = 0;
    // The nutrients chosen for the value tables, as value slots in choice order; kept for the run.
    std::vector<int> nutrientChoice;
    EntriesBasis entriesBasis = EntriesBasis::NotChosen;
    AnalysisSubject analysisSubject = AnalysisSubject::None;
    int selectedMeal = 0;  // 0 all foods, 1-6 one meal

    // The values being shown: one food's while it is added, else the diet or meal totals.
    SlotValues currentValues{};
    std::array<float, kExchangeGroups> currentExchange{};

    // What the working state was when it was last saved or loaded (the stored form without its
    // time), or nothing; the saved mark is cleared when the state no longer matches it. Kept as
    // the stored form itself: comparing it costs far less than writing the state's text each time.
    std::shared_ptr<const StoredDiet> savedSnapshot;

    UnitsState units;
    DietSettings settings;
    OutputSettings output;
    ScreenState screen;
};

// The diet analysis state of the common area. An empty tier 3 becomes a fresh state (request
// code 0, every default set); a plain working state keeps its request code, target and comments.
DietState& dietState(dietrix::CommonArea& area);

// What a first start loads from the data directory: the index with the category tables, then
// allowance record 1; the current values then show the (empty) diet totals.
void loadFoodDataAndAllowances(DietState& state, const std::filesystem::path& dir);

// The current values and exchange values from the diet totals.
void showDietTotals(DietState& state);

}  // namespace dietrix::diet
