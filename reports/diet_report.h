#pragma once
// The reports of the diet analysis: the whole diet report, the energy distribution alone, and an
// allowance set with its values.
#include <map>
#include <optional>
#include <string>

#include "common/common_area.h"
#include "diet/data/allowances.h"
#include "diet/data/diet_model.h"
#include "diet/data/food_search.h"
#include "reports/report_model.h"

namespace dietrix::reports {

struct DietReportInput {
    DietReportInput(const diet::Diet& d, const diet::AllowanceSet& a, const Tier1& t1,
                    const Tier2& t2, const ReportComments* c, std::string date, int base = 100)
        : diet(d),
          allowances(a),
          tier1(t1),
          tier2(t2),
          comments(c),
          today(std::move(date)),
          percentageBase(base) {}

    const diet::Diet& diet;
    const diet::AllowanceSet& allowances;
    const Tier1& tier1;
    const Tier2& tier2;
    const ReportComments* comments = nullptr;  // none: no comments section
    std::string today;                         // "MM-DD-YYYY"
    int percentageBase = 100;
    // What the energy distribution shows when it is not the whole diet (one meal, one food): its
    // values, the counts behind them and its name ("Breakfast: 3 Foods").
    const diet::SlotValues* values = nullptr;
    diet::CountBasis basis{};
    std::string subject;
    bool mealSelected = false;  // a meal has no CSI goal of its own
    std::string client;         // "#3 Jane Doe" when the diet is for a client of the client files
    // The whole descriptions of the diet's foods by item number (code page 437), when the data
    // directory has a descriptions file; nothing without one: the report is then as it always was.
    std::optional<std::map<int, std::string>> descriptions;
};

// The descriptions of the foods of `diet` from those the diet program loaded with its foods, of
// the same state of the base as the foods' values; nothing when the data directory had no
// descriptions file then (the report goes without them).
std::optional<std::map<int, std::string>> dietFoodDescriptions(const diet::SearchTable& foods,
                                                               const diet::Diet& diet);

// Title, diet name, date and allowance set; the foods by meal; every nutrient of the display list
// against its allowance, with the count of foods without data; the energy distribution, the fat
// profile, CSI and P:S, the configured ratios; the comments. Its CSV table is one row per food
// and one column per value slot of the display list, then the totals, allowances and percents.
// With descriptions, each food's whole description stands under its name, and in the last column
// of the CSV table.
Report buildDietReport(const DietReportInput& in);

// The energy distribution screen's report: the two stacked charts and the CSI and P:S.
Report buildEnergyReport(const DietReportInput& in);

// The allowance set with the value and unit of every nutrient.
Report buildAllowanceReport(const diet::AllowanceSet& allowances, const Tier1& tier1,
                            const std::string& today);

}  // namespace dietrix::reports
