#pragma once
// The client report's summary of the client's most recent diet: the newest stored diet linked to
// the client (number, name and starting date all matching the client file), rebuilt from the
// food data base as it is now, against its own allowance set and the client's planned intake.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fitness/data/client_files.h"
#include "fitness/data/settings.h"

namespace dietrix::reports {

// A nutrient is shown as low below this per cent of its allowance and as high above the other.
constexpr float kLowPercent = 67;
constexpr float kHighPercent = 150;

struct LinkedDietSummary {
    std::string name;
    std::string saved;  // "YYYY-MM-DD"
    int foods = 0;
    double energy = 0;            // kcal
    std::optional<long> planned;  // the client's planned intake, when the data gives one
    int proteinShare = 0, fatShare = 0, carbohydrateShare = 0;  // per cent of energy
    std::vector<std::string> low, high;                         // "Calcium 45 %"
    std::vector<std::string> notes;  // foods left out because the data base changed
};

// Nothing when no stored diet is linked to the client. A diet that cannot be rebuilt (the food
// data or the configuration cannot be read) gives nothing either.
std::optional<LinkedDietSummary> latestLinkedDiet(const std::filesystem::path& dir,
                                                  const fitness::Client& client,
                                                  const fitness::Settings& settings);

}  // namespace dietrix::reports
