#pragma once
// "trimsets": five numbers separated by commas or line ends. Value 1 is the kcal per pound lost,
// value 2 the kcal per pound gained; values 3-5 are held for the file's sake only.
#include <array>
#include <filesystem>
#include <string_view>

namespace dietrix::fitness {

extern const char* const kSettingsFile;  // "trimsets"

struct Settings {
    std::array<float, 5> values{};
    float kcalPerPoundLost() const { return values[0]; }
    float kcalPerPoundGained() const { return values[1]; }
};

Settings parseSettings(std::string_view content);  // fewer than five numbers: DataFileError
Settings readSettings(const std::filesystem::path& dir);

}  // namespace dietrix::fitness
