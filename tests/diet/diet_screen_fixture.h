#pragma once
// A small data directory for the diet program's screen tests: the installation's text files and
// a handful of foods whose values the tests can check, and a runner that starts the diet program
// with receivers standing in for the programs it hands over to.
#include <filesystem>
#include <string>

#include "common/headless.h"
#include "diet/data/diet_state.h"
#include "diet/diet_program.h"
#include "diet/food_entry_screen.h"
#include "tests/diet/data_fixtures.h"
#include "tests/support/headless_run.h"

namespace dietrix::diet::testing {

// Foods of the fixture (item numbers).
constexpr int kApple = 101;       // count portion "1 ITEM", 138 g, fruit
constexpr int kMilk = 123;        // volume portion "1 CUP", 244 g, dairy
constexpr int kHoney = 272;       // "1 TBSP", 21 g, sweets
constexpr int kHoneydew = 273;    // "1 SERVING", 170 g, fruit
constexpr int kRice = 300;        // "100GRAM", 100 g
constexpr int kNoFat = 301;       // fat without data
constexpr int kZeroWeight = 555;  // portion weight 0
constexpr int kNoWeight = 556;    // portion weight without data
constexpr int kLastItem = 2025;   // the largest item number

inline void writeFixtureFoods(const TempDataDir& dir) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(DIETRIX_SOURCE_DIR) / "data";
    for (const char* name : {"nut$file.usr", "dqnuts.usr", "str$file.usr", "menus"}) {
        fs::copy_file(source / name, dir.path() / name, fs::copy_options::overwrite_existing);
    }
    dir.writeFoods({
        {kApple, makeFood("APPLE,RAW,WITH SKIN",
                          {{0, 138},
                           {1, 119},
                           {3, 72},
                           {4, 0.4},
                           {5, 19},
                           {6, 0.2},
                           {8, 0},
                           {9, 0.1},
                           {12, 1},
                           {47, 0.1},
                           {61, 1},
                           {62, 9},
                           {63, 1}},
                          {36, 65, 0, 0, 0, 0})},
        {kMilk, makeFood("MILK,WHOLE,3.25% FAT",
                         {{0, 244},
                          {1, 215},
                          {3, 149},
                          {4, 7.7},
                          {5, 11.7},
                          {6, 7.9},
                          {8, 24},
                          {9, 4.6},
                          {12, 105},
                          {47, 0.5},
                          {61, 7},
                          {62, 1},
                          {63, 1}},
                         {4, 0, 0, 0, 0, 0})},
        {kHoney,
         makeFood("HONEY,STRAINED", {{0, 21}, {3, 64}, {4, 0.1}, {5, 17}, {61, 5}, {62, 19}})},
        {kHoneydew, makeFood("HONEYDEW MELON", {{0, 170}, {3, 61}, {4, 0.9}, {5, 15}, {62, 9}})},
        {kRice, makeFood("RICE,WHITE,COOKED", {{0, 100}, {3, 130}, {4, 2.7}, {5, 28}, {61, 12}})},
        {kNoFat, makeFood("BREAD,NO FAT DATA", {{0, 30}, {3, 80}, {6, -1}, {61, 1}})},
        {kZeroWeight, makeFood("ZERO WEIGHT FOOD", {{0, 0}, {3, 10}})},
        {kNoWeight, makeFood("NO WEIGHT DATA", {{0, -1}, {3, 10}})},
        {kLastItem, makeFood("LAST ITEM OF THE BASE", {{0, 28.35}, {3, 50}, {61, 10}})},
    });
    AllowanceRecord rda;
    rda.name = "ADULT FEMALE 25-50";
    rda.name.resize(kNameLength, ' ');
    for (int s = 0; s < kValueSlots; ++s) rda.words[s] = encodeWord(100);
    dir.writeAllowances({rda});
}

// The fixture directory, made once per test.
class FixtureData {
  public:
    FixtureData() { writeFixtureFoods(dir_); }
    const std::filesystem::path& path() const { return dir_.path(); }
    void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }

  private:
    TempDataDir dir_;
};

// The diet program run from its first start with a key script; the programs it hands over to
// are stand-ins that note what they found and end the run.
struct DietRun {
    Screen screen;
    int beeps = 0;
    bool scriptUsedUp = false;
    std::string handedTo;  // the program the diet program handed over to ("" when none)
    int requestCode = -1;  // the request code the receiver found
    int menuKey = 0;
    std::string editorTitle;
    bool ended = false;                   // the run ended without a hand-over (Ctrl+Esc)
    std::unique_ptr<WorkingState> tier3;  // the working state at the end
};

inline DietRun runDiet(const std::string& keys, const std::filesystem::path& dataDir,
                       const std::function<void(Session&)>& prepare = nullptr,
                       const DietScreens& screens = dietProgramScreens()) {
    DietRun run;
    ProgramRegistry registry;
    registry.add({"dqprog", 3, [&screens](Session& s) { return runDietProgramWith(s, screens); }});
    for (const char* name : {"dqintro", "dqprog2", "dqwp"}) {
        registry.add({name, 3, [&run, name](Session& s) {
                          run.handedTo = name;
                          auto& state = dietState(s.area);
                          run.requestCode = state.requestCode;
                          run.menuKey = state.menuKey;
                          run.editorTitle = state.comments.editorTitle;
                          return std::string();
                      }});
    }
    HeadlessTerminal terminal(parseKeyScript(keys), nullptr, false);
    Options options;
    options.dataDir = dataDir;
    Session session(terminal, options, registry);
    test::loadConfig(session, dataDir);
    if (prepare) prepare(session);
    try {
        runPrograms(session, "dqprog");
        run.ended = run.handedTo.empty();
    } catch (const ScriptEnded&) {
        run.scriptUsedUp = true;
    }
    run.screen = session.ui.screen;
    run.beeps = terminal.beeps();
    run.tier3 = std::move(session.area.tier3);
    return run;
}

inline const DietState& stateOf(const DietRun& run) {
    return dynamic_cast<const DietState&>(*run.tier3);
}

// Adds a food of the data directory to the diet as the food entry does, in the unit of its own
// portion (the list's default position).
inline void addFixtureFood(Session& session, DietState& state, int item, float amount = 1,
                           char meal = ' ') {
    std::optional<DecodedFood> food = readFood(session.options.dataDir, state.foods.index, item);
    if (!food) throw std::runtime_error("no such fixture food");
    UnitList list =
        buildUnitList(state.entriesBasis, food->portionCode, session.area.tier2.portionNames);
    PortionChoice portion = choosePortion(state.entriesBasis, list, list.defaultPosition,
                                          food->portionCode, food->portionWeight(), amount);
    if (addFood(state.diet, *food, portion, meal) != DietError::None) {
        throw std::runtime_error("fixture food refused");
    }
    showDietTotals(state);
}

// A prepare step for runDiet: a first start, then `setup`, then marked as handed back so that
// the diet program keeps what was set up.
inline std::function<void(Session&)> handedBack(std::function<void(Session&, DietState&)> setup) {
    return [setup](Session& session) {
        DietState& state = startAfresh(session);
        state.entriesBasis = EntriesBasis::DietAnalysis;
        setup(session, state);
        state.requestCode = 19;
    };
}

// The food entry screen run on its own in one of its modes, after a first start and `setup`.
struct EntryRun {
    Screen screen;
    int beeps = 0;
    bool returned = false;  // the screen returned to its caller before the script ran out
    std::unique_ptr<WorkingState> tier3;
    const DietState& state() const { return dynamic_cast<const DietState&>(*tier3); }
};

inline EntryRun runEntry(const std::string& keys, const std::filesystem::path& dataDir,
                         FoodEntryMode mode, char analysisKey = 0,
                         const std::function<void(Session&, DietState&)>& setup = nullptr,
                         const DietScreens& screens = dietProgramScreens()) {
    EntryRun run;
    ProgramRegistry registry;
    HeadlessTerminal terminal(parseKeyScript(keys), nullptr, false);
    Options options;
    options.dataDir = dataDir;
    Session session(terminal, options, registry);
    test::loadConfig(session, dataDir);
    DietState& state = startAfresh(session);
    state.entriesBasis = EntriesBasis::DietAnalysis;
    if (setup) setup(session, state);
    try {
        runFoodEntry(session, state, screens, mode, analysisKey);
        run.returned = true;
    } catch (const ScriptEnded&) {
    }
    run.screen = session.ui.screen;
    run.beeps = terminal.beeps();
    run.tier3 = std::move(session.area.tier3);
    return run;
}

}  // namespace dietrix::diet::testing
