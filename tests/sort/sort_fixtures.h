#pragma once
// Fixtures of the nutrient sort tests: a data directory with a few foods made slot by slot, a
// session prepared the way the diet program leaves the common area, and a run of the sort
// program on its own.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/headless.h"
#include "common/runner.h"
#include "diet/data/diet_state.h"
#include "diet/data/food_record.h"
#include "tests/support/headless_run.h"

namespace dietrix::sort::testing {

// A food record whose words are 0 except the slots given; a value of -1 stores "no data".
diet::FoodRecord makeFood(const std::string& name,
                          std::initializer_list<std::pair<int, double>> slots,
                          std::initializer_list<std::uint8_t> exchangeBytes = {});

// Five foods, items 11-15 ("FOOD A" to "FOOD E"), with protein 3, 1, 3, 2 and none (the keys of the
// sort example), energy 200, 0, 100, 80 and none, categories 1, 1, 2, 1, 3. FOOD A has 2 g fat,
// 50 mg cholesterol, 1 g saturated fat and the exchange bytes 36 (0.140625) and 65 (2.5).
std::vector<std::pair<int, diet::FoodRecord>> fiveFoods();

// `count` foods with item numbers 1 to count, protein = item number, all in category 5.
std::vector<std::pair<int, diet::FoodRecord>> numberedFoods(int count);

// A copy of the demo configuration with "demovals", "fd" and "rda3vals" replaced.
class FixtureData {
  public:
    FixtureData(const std::vector<std::pair<int, diet::FoodRecord>>& foods,
                std::initializer_list<std::pair<int, double>> allowances = {});
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    test::TempDataDir dir_;
};

// Fills the session as a first start of the diet program does: configuration, the menu titles,
// the food index with the category tables and allowance record 1.
void prepareSession(Session& session, int requestCode, char menuKey);

// Appends the food of `item` to the current diet: `serving` portions of its own weight, with the
// meal letter (a blank for none).
void addDietFood(Session& session, int item, float serving, char meal = ' ');

// The sort program run on its own in a session of its own, so that the working state can be
// looked at afterwards.
class SortRun {
  public:
    SortRun(const std::filesystem::path& dataDir, const std::string& keys);
    Session& session() { return session_; }
    diet::DietState& state() { return diet::dietState(session_.area); }
    // Runs the program; true when it handed back before the keys ran out.
    bool run();
    const Screen& screen() const { return session_.ui.screen; }
    int beeps() const { return terminal_.beeps(); }

  private:
    HeadlessTerminal terminal_;
    ProgramRegistry registry_;
    Session session_;
};

}  // namespace dietrix::sort::testing
