#include "diet/print_diet_report.h"

#include "common/help.h"
#include "common/input_field.h"
#include "diet/main_menu.h"
#include "reports/diet_report.h"
#include "reports/screen_print.h"

namespace dietrix::diet {

void printDietReport(Session& session, DietState& state) {
    Ui& ui = session.ui;
    const HelpScope help(ui, {"print-diet-report",
                              entryTitle(state.menus, 'S'),
                              {{"P", "The report as a PDF file"},
                               {"T", "As a text file, for a printer"},
                               {"C", "As a CSV file, for a spreadsheet"},
                               {"Esc", "Back to the menu"}}});
    while (true) {
        titleBox(ui, entryTitle(state.menus, 'S'));
        ui.setBright();
        ui.printAt("P)  PDF, to read or to hand out", 10, 26);
        ui.printAt("T)  Text, for a printer", 12, 26);
        ui.printAt("C)  CSV, for a spreadsheet", 14, 26);
        ui.setNormal();
        KeyRecord k = oneKeyPrompt(ui, 20);
        if (k.key.isChar(keycode::Esc)) return;
        ReportFormat format;
        if (k.key.isChar('P') || k.key.isChar('p')) {
            format = ReportFormat::Pdf;
        } else if (k.key.isChar('T') || k.key.isChar('t')) {
            format = ReportFormat::Text;
        } else if (k.key.isChar('C') || k.key.isChar('c')) {
            format = ReportFormat::Csv;
        } else {
            ui.beep();
            continue;
        }
        reports::DietReportInput in{state.diet,          state.allowances, session.area.tier1,
                                    session.area.tier2,  &state.comments,  session.today(),
                                    state.settings.percentageBase};
        in.client = clientLinkText(state.client);
        in.descriptions = reports::dietFoodDescriptions(state.foods.search, state.diet);
        statusLine(ui, "Writing the report");
        std::string line =
            reports::printFromScreen(session.options.dataDir, reports::buildDietReport(in), format);
        messageScreen(ui, line);
        return;
    }
}

}  // namespace dietrix::diet
