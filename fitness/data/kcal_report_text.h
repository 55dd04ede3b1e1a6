#pragma once
// The words of the kcal requirements report, shared by its screen and the printed client report:
// either a notice (the data it needs is incomplete, or no day of the plan is left) or the title
// and the lines, each with the indent the screen gives it.
#include <optional>
#include <string>
#include <vector>

#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {

struct KcalReportText {
    std::optional<std::string> notice;  // shown instead of the report
    std::string title;                  // "Kcal Requirements for Jane Doe"
    std::vector<std::string> lines;     // from the second line of the report on
};

KcalReportText kcalReportText(const Client& client, const ClientValues& values,
                              const Settings& settings);

}  // namespace dietrix::fitness
