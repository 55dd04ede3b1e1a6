#pragma once
// "activity": the number of activities N, then N pairs of a name and a MET value, as text items
// separated by commas or line ends. Selections live in memory only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::fitness {

extern const char* const kActivityFile;  // "activity"
constexpr int kMaxActivities = 200;

struct Activity {
    std::string name;
    float met = 0.0f;
    bool selected = false;
};

struct ActivityTable {
    std::vector<Activity> entries;  // in file order; activity i is entries[i - 1]
    int selectedCount = 0;          // the count shown as selected

    int size() const { return static_cast<int>(entries.size()); }
    void clearSelections();
    void selectAll();
    // Changes the selection of activity i (1-based) and keeps the count with it.
    void toggle(int i);
    // The numbers (1-based) of the selected activities in table order.
    std::vector<int> selectedList() const;
    // The names of the selected activities, and selecting by name (names the table no longer
    // holds are passed over). selectNames clears the other selections.
    std::vector<std::string> selectedNames() const;
    void selectNames(const std::vector<std::string>& names);
};

// A count above 200, below 0 or not backed by its pairs is a DataFileError.
ActivityTable parseActivities(std::string_view content);
ActivityTable readActivities(const std::filesystem::path& dir);

// The activity editor's limits: names of 1-25 characters without double quotes (the file's text
// items cannot hold them) and MET values of 0.5-25.
constexpr size_t kMaxActivityName = 25;
constexpr float kMetLow = 0.5f, kMetHigh = 25.0f;

// What is wrong with a name for activity `index` (1-based; 0 for a new one) of the table: empty,
// too long, a double quote, or the name of another activity (saved selections go by name).
std::optional<std::string> activityNameProblem(const ActivityTable& table, int index,
                                               const std::string& name);

// The file's text: the count, then one quoted name and its MET value a line.
std::string activitiesText(const ActivityTable& table);
// Written through a temporary file and a rename.
void writeActivities(const std::filesystem::path& dir, const ActivityTable& table);

// The body weight the rates are given for: the client's current weight, or 150 pounds (68 kg)
// while none is known.
struct RateWeight {
    float pounds = 150.0f;
    float kg = 68.0f;
};
RateWeight rateWeight(float currentPounds, float currentKg);

// "Kcals/Hour for Body Weight of 150 Lbs"
std::string rateTitle(const RateWeight& rate);

// MET value x body weight in kg, rounded down.
long kcalPerHour(float met, const RateWeight& rate);

}  // namespace dietrix::fitness
