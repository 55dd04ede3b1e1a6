#pragma once
// Energy expenditures: the kcalories a day a client's activities burn at the client's weight.
#include <string>
#include <vector>

namespace dietrix::fitness {

constexpr int kMaxMinutesPerDay = 1440;
constexpr int kMaxMinutesPerWeek = 7 * 1440;

struct PlannedActivity {
    std::string name;
    long kcalPerHour = 0;  // MET value x body weight in kg, rounded down
    int minutes = 0;
    bool perWeek = false;  // minutes per week rather than per day
};

// Kcal/Hour times the hours a day (minutes per week are divided by 7), rounded down.
long kcalPerDay(const PlannedActivity& a);

struct ExpenditureTotals {
    long perDay = 0;   // the sum of the activities' kcal a day
    long perWeek = 0;  // seven days of it
    // The share of the maintenance kcal, in whole per cent (rounded); 0 without a maintenance.
    long percentOfMaintenance = 0;
};
ExpenditureTotals expenditureTotals(const std::vector<PlannedActivity>& activities,
                                    long maintenance);

}  // namespace dietrix::fitness
