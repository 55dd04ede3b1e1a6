#include "fitness/kcal_report.h"

#include "common/console.h"
#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/kcal_report_text.h"
#include "fitness/layout.h"
#include "fitness/print_reports.h"

namespace dietrix::fitness {

void kcalRequirementsReport(FitnessState& state) {
    Ui& ui = state.ui;
    const KcalReportText text = kcalReportText(state.client, state.values, state.settings);
    if (text.notice) {
        notice(ui, *text.notice + "  ");
        return;
    }
    ui.setNormal();
    ui.clearScreen();
    Console out(ui);
    const std::string& title = text.title;
    int indent = static_cast<int>(roundHalfAway((80.0 - static_cast<double>(title.size())) / 2.0));
    out.line(std::string(std::max(0, indent), ' ') + title);
    for (const std::string& line : text.lines) out.line(line);
    blankRow(ui, 25);
    const HelpScope help(ui, {"kcal-report",
                              "Kcal Requirements Report",
                              {{"P", "Print the report"}, {"any key", "Back to the menu"}}});
    waitPrintingOnP(ui, [&state] { return printKcalReport(state, 80); });
}

}  // namespace dietrix::fitness
