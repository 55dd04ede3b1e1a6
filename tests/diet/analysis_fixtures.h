#pragma once
// Small data directories for the analysis screens: the configuration of the demo directory with a
// food file, index and allowance set of a few records whose values are known, so that every
// percentage on the screen can be worked out by hand.
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "diet/data/food_record.h"
#include "tests/support/headless_run.h"

namespace dietrix::test {

using SlotValueList = std::initializer_list<std::pair<int, double>>;

// A food record whose words are all 0 except the slots given; -1 stands for no data. The portion
// weight (slot 0) is 100 g unless given.
inline diet::FoodRecord fixtureFood(const std::string& name, SlotValueList slots) {
    diet::FoodRecord r;
    r.name = name;
    r.name.resize(diet::kNameLength, ' ');
    r.words[0] = diet::encodeWord(100);
    for (auto [slot, value] : slots) r.words[slot] = diet::encodeWord(value);
    return r;
}

// An allowance set with no allowance for any slot but those given.
inline diet::AllowanceRecord fixtureAllowances(const std::string& name, SlotValueList slots) {
    diet::AllowanceRecord r;
    r.name = name;
    r.name.resize(diet::kNameLength, ' ');
    r.words.fill(diet::kNoDataWord);
    for (auto [slot, value] : slots) r.words[slot] = diet::encodeWord(value);
    return r;
}

struct FixtureFood {
    int item;
    diet::FoodRecord record;
};

// A copy of the demo directory whose "demovals", "fd" and "rda3vals" hold only these records.
class FixtureData {
  public:
    FixtureData(const std::vector<FixtureFood>& foods, const diet::AllowanceRecord& allowances) {
        std::string records, index;
        for (const FixtureFood& f : foods) {
            records += diet::serialiseFoodRecord(f.record);
            index += std::to_string(f.item) + "\r\n";
        }
        write("demovals", records);
        write("fd", index);
        write("rda3vals", diet::serialiseAllowanceRecord(allowances));
    }

    // A display list of these nutrient numbers, and the ratio list (R, then pairs of value slots).
    void displayList(const std::vector<int>& nutrients, const std::vector<int>& ratios = {0}) {
        std::string text = std::to_string(nutrients.size());
        for (int k = 1; k <= 60; ++k) {
            text += "," +
                    std::to_string(k <= static_cast<int>(nutrients.size()) ? nutrients[k - 1] : 0);
        }
        for (int k = 0; k < 7; ++k) {
            text += "," + std::to_string(k < static_cast<int>(ratios.size()) ? ratios[k] : 0);
        }
        for (int k = 0; k < 7; ++k) text += ",\"\"";
        write("dqnuts.usr", text + "\r\n");
    }

    const std::filesystem::path& path() const { return dir_.path(); }
    RunSpec setup() const {
        RunSpec s;
        s.dataDir = dir_.path();
        return s;
    }

  private:
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream out(dir_.file(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    TempDataDir dir_;
};

// Keys from the program selection menu into the diet program, entering each food by its item
// number (with an optional meal letter) at one serving, back to the main menu.
inline std::string enterFoods(const std::vector<std::string>& entries) {
    std::string keys = "12";  // [1] Dietrix, then main menu [2] Enter Foods and Servings
    keys += "2";              // entries based on Diet Analysis
    for (const std::string& e : entries) keys += e + "<Enter><Enter>";
    return keys + "<Esc>";
}

}  // namespace dietrix::test
