#include "fitness/progress_graph.h"

#include "common/console.h"
#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/dates.h"
#include "fitness/layout.h"
#include "fitness/print_reports.h"

namespace dietrix::fitness {

namespace {

constexpr int kAxisRow = 19;
constexpr int kAxisCol = 8;
constexpr int kFirstPlotCol = 9;
constexpr int kPlotWidth = 70;  // columns for the whole plan

int rounded(double v) {
    return static_cast<int>(roundHalfAway(v));
}

void dateLabelDown(Ui& ui, const std::string& sixDigit, int col) {
    if (col < 1 || col > kCols) return;  // a visit outside the plan's columns
    printDown(ui, dateLabel(sixDigit), 20, col);
}

}  // namespace

void progressGraph(FitnessState& state) {
    Ui& ui = state.ui;
    const Client& client = state.client;
    const ClientValues& v = state.values;
    if (std::optional<std::string> missing =
            firstIncomplete(client, v.maintenance, state.settings, Advice::ProgressGraph)) {
        notice(ui, completeFirstMessage(*missing) + "  ");
        return;
    }
    const int startWeight =
        client.visits.empty() ? fieldNumber(client.field(6)) : client.visits.front().weight;
    const int goalWeight = rounded(v.desiredWeight);
    if (startWeight == goalWeight) {
        notice(ui, "No weight change needed; progress report not meaningful.  ");
        return;
    }
    // Files written before the days were checked may hold 0; the columns divide by the days.
    if (v.planDays < 1) {
        notice(ui, "No days to achieve goal; progress report not meaningful.  ");
        return;
    }
    const bool losing = startWeight >= goalWeight;
    const int top = losing ? startWeight : goalWeight;
    const int bottom = losing ? goalWeight : startWeight;
    const int range = top - bottom;

    ui.setNormal();
    ui.clearScreen();
    Console console(ui);
    auto write = [&](const std::string& text, int row, int col) {
        ui.moveCursor(row, col);
        console.print(text);
    };

    for (int row = 1; row <= 18; ++row) ui.printAt("\xB3", row, kAxisCol);
    ui.printAt("\xC0" + std::string(71, '\xC4'), kAxisRow, kAxisCol);

    write(losing ? "Start" : "Goal", 2, 1);
    write("Weight", 3, 1);
    write(losing ? "Goal" : "Start", 16, 1);
    write("Weight", 17, 1);

    write(formatPicture(top, "###"), 1, 4);
    write(formatPicture(bottom, "###"), 18, 4);
    write(formatPicture(top - range * 0.33, "###"), rounded(17 * 0.33 + 1), 4);
    write(formatPicture(top - range * 0.67, "###"), rounded(17 * 0.67 + 1), 4);

    ui.setBright();
    write("+", losing ? 1 : 18, kFirstPlotCol);
    ui.setNormal();

    const int legendRow = losing ? 14 : 3;
    write("* Desired weight change", legendRow, 15);
    write("+ Actual progress", legendRow + 2, 15);

    const std::string startSix = client.visits.empty()
                                     ? sixDigitDate(dateNumber(client.field(1)))
                                     : sixDigitDate(client.visits.front().dateNumber);
    dateLabelDown(ui, startSix, kFirstPlotCol);
    dateLabelDown(ui, dateParts(static_cast<int>(v.targetDay)).sixDigit, 79);

    for (int i = 1; i <= 12; ++i) {
        int col = rounded(i * 70.0 / 12.0 + 9);
        int row = losing ? rounded(17.0 * i / 12.0 + 1) : rounded(18 - 17.0 * i / 12.0);
        ui.printAt("*", row, col);
    }

    const double r = range == 0 ? 1 : range;
    for (int k = 2; k <= client.visitCount(); ++k) {
        const Visit& visit = client.visits[k - 1];
        int row = rounded(17.0 * (top - visit.weight) / r + 1);
        int col =
            rounded(static_cast<double>(visitDay(visit) - v.startDay) / v.planDays * kPlotWidth +
                    kFirstPlotCol);
        if (row >= 1 && row <= 18 && col >= 1 && col <= kCols) {
            ui.setBright();
            ui.printAt("+", row, col);
            ui.setNormal();
        }
        dateLabelDown(ui, sixDigitDate(visit.dateNumber), col);
    }

    ui.setReverse();
    write("                        P)rint                " + kEnterSymbol +
              "=End                         ",
          25, 1);
    ui.setNormal();
    const HelpScope help(ui, {"progress-graph",
                              "Progress Report",
                              {{"P", "Print the client report"}, {"any key", "Back to the menu"}}});
    // P writes the whole client report, this chart with it; any other key ends the graph.
    waitPrintingOnP(ui, [&state] { return printClientReport(state, 80); });
}

}  // namespace dietrix::fitness
