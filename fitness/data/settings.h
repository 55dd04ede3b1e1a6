#pragma once
// "trimsets": numbers separated by commas or line ends. Value 1 is the kcal per pound lost,
// value 2 the kcal per pound gained; values 3-5 are held for the file's sake only; values 6 and
// 7 are the safe floors of the daily intake advised to women and to men. A file of five values
// takes the default floors.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace dietrix::fitness {

extern const char* const kSettingsFile;  // "trimsets"

constexpr float kDefaultFloorWomen = 1200.0f;
constexpr float kDefaultFloorMen = 1500.0f;
// The ranges the settings editor takes; a floor outside its range in the file is replaced by
// the default, since a lower one would let the advice go below a safe intake.
constexpr int kKcalPerPoundLow = 1000, kKcalPerPoundHigh = 5000;
constexpr int kFloorLow = 800, kFloorHigh = 2500;

struct Settings {
    std::array<float, 5> values{};
    // Values 3-5 as the file spells them, written back unchanged.
    std::array<std::string, 3> heldTexts{"0", "0", "0"};
    float floorWomen = kDefaultFloorWomen;
    float floorMen = kDefaultFloorMen;

    float kcalPerPoundLost() const { return values[0]; }
    float kcalPerPoundGained() const { return values[1]; }
    // The safe floor for sex code 2 (male) or 1 (female).
    float floor(int sexCode) const { return sexCode == 2 ? floorMen : floorWomen; }
};

Settings parseSettings(std::string_view content);  // fewer than five numbers: DataFileError
Settings readSettings(const std::filesystem::path& dir);

// The file's text: the seven values one a line.
std::string settingsText(const Settings& settings);
// Written through a temporary file and a rename.
void writeSettings(const std::filesystem::path& dir, const Settings& settings);

}  // namespace dietrix::fitness
