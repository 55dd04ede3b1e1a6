#pragma once
// The client report of the fitness program: the client summary, the visits, the kcal
// requirements, the progress chart (weight against date with the desired line and the goal) and
// the client's activities with their kcalories an hour; and the activity schedule's reports.
#include <optional>
#include <string>
#include <vector>

#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"
#include "reports/linked_diet.h"
#include "reports/report_model.h"

namespace dietrix::reports {

struct ActivityLine {
    std::string name;
    float met = 0;
    long kcalPerHour = 0;
};

// The activities of `numbers` (1-based, table order) at the client's rate weight.
std::vector<ActivityLine> activityLines(const fitness::ActivityTable& table,
                                        const std::vector<int>& numbers,
                                        const fitness::RateWeight& rate);

// The numbers (1-based) of the activities named, in that order; a name the table does not hold
// (an activity since removed from the file) is left out.
std::vector<int> activityNumbers(const fitness::ActivityTable& table,
                                 const std::vector<std::string>& names);

struct ClientReportInput {
    const fitness::Client& client;
    const fitness::ClientValues& values;
    const fitness::Settings& settings;
    std::vector<ActivityLine> activities;
    std::string rateTitle;  // "Kcals/Hour for Body Weight of 180 Lbs"
    std::string today;      // "MM-DD-YYYY"
    std::optional<LinkedDietSummary> diet = std::nullopt;  // the client's most recent diet
};

Report buildClientReport(const ClientReportInput& in);

// "Print out Selected": the selected activities with their kcalories an hour.
Report buildActivityReport(const ClientReportInput& in);

// "Print out Activity Schedule": the activities and the special instructions typed for them.
Report buildScheduleReport(const ClientReportInput& in,
                           const std::vector<std::string>& instructions);

// A screen listing as a report: its lines kept as they are, in a fixed-width font.
Report buildListingReport(const std::string& title, const std::string& subject,
                          const std::string& today, const std::vector<std::string>& lines);

}  // namespace dietrix::reports
