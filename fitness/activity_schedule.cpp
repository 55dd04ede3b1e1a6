#include "fitness/activity_schedule.h"

#include <algorithm>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/layout.h"
#include "fitness/special_instructions.h"
#include "reports/client_report.h"
#include "reports/screen_print.h"

namespace dietrix::fitness {

namespace {

constexpr int kSelectPage = 13;  // letters A-M, the ALL line N
constexpr int kListPage = 15;
// A name ends where the Kcal/Hour column begins (column 54 of the select pages, 47 of the
// list), so that a long name from a hand-edited file neither shows behind the rate nor runs
// over the frame into the next row.
constexpr size_t kNameWidth = 26;

std::string nameInColumn(const std::string& name) {
    return name.substr(0, std::min(name.size(), kNameWidth));
}

const std::string kItem = kItemWord;

void countLine(FitnessState& st) {
    st.ui.setBright();
    st.ui.printAt("Total " + kItem +
                      " Selected:" + rightJustify(std::to_string(st.activities.selectedCount), 3),
                  1, 2);
    st.ui.setNormal();
}

RateWeight clientRate(const FitnessState& st) {
    return rateWeight(st.values.currentWeight, st.values.currentKg);
}

// The rates are given for the client's weight: a missing or damaged visit weight is named
// instead of showing rates for a weight the client does not have.
bool ratesKnown(FitnessState& st) {
    std::optional<std::string> missing =
        firstIncomplete(st.client, st.values.maintenance, st.settings, Advice::ActivityRates);
    if (missing) notice(st.ui, completeFirstMessage(*missing) + "  ");
    return !missing;
}

enum class Next { ScheduleMenu, SelectMenu, MainMenu };

void drawSpecificPage(FitnessState& st, int first, const RateWeight& rate) {
    Ui& ui = st.ui;
    countLine(st);
    const int n = st.activities.size();
    int j = 0;
    for (; j < kSelectPage && first + j <= n; ++j) {
        const Activity& a = st.activities.entries[first + j - 1];
        int row = 7 + j;
        std::string letter(1, static_cast<char>('A' + j));
        if (a.selected) {
            ui.printAt(">>>" + letter, row, 20, kReverseAttribute);
        } else {
            ui.printAt("   " + letter, row, 20, ui.normalAttribute());
        }
        ui.setNormal();
        ui.printAt(">", row, 24);
        ui.printAt(nameInColumn(a.name), row, 28);
        ui.printAt(numberText(static_cast<double>(kcalPerHour(a.met, rate))), row, 54);
    }
    ui.printAt(std::string(1, static_cast<char>('A' + j)) + ">", 7 + j, 23);
    ui.printAt("ALL OF THE ABOVE", 7 + j, 28);
}

// Pages of 13 activities, each changed by its letter or all at once by the ALL line.
Next selectSpecific(FitnessState& st) {
    Ui& ui = st.ui;
    if (!ratesKnown(st)) return Next::SelectMenu;
    RateWeight rate = clientRate(st);
    screenFrame(ui, "Selecting " + kItem + "  -  " + rateTitle(rate));
    countLine(st);
    ui.setReverse();
    ui.printAt("Activity", 5, 30);
    ui.printAt("Kcal/Hour", 5, 52);
    ui.setNormal();
    const int n = st.activities.size();
    const HelpScope help(ui, {"select-activities",
                              "Select Specific " + kItem,
                              {{"Letter", "Select or reject that activity"},
                               {"Last letter", "Select or reject all of the page"},
                               {"Space", "The next page"},
                               {"Esc", "Back up"}}});
    for (int first = 1; first <= n; first += kSelectPage) {
        if (first > 1) clearOrScrollWindow(ui, 5, 1, 21, 78, 0);
        const int onPage = std::min(kSelectPage, n - first + 1);
        const char allLetter = static_cast<char>('A' + onPage);
        while (true) {
            drawSpecificPage(st, first, rate);
            promptLine(ui, std::string(kBackUp) +
                               "   <SPACE>=Scroll    Select or Reject Activity by Letter.");
            KeyRecord k = ui.readKeyRecord();
            if (k.key.isChar(keycode::Esc)) return Next::SelectMenu;
            if (k.key.isChar(' ')) break;
            uint8_t c = k.key.extended() ? 0 : k.key.code;
            if (c < 'A' || c > allLetter) {
                ui.beep();
                continue;
            }
            if (c == allLetter) {
                for (int i = first; i < first + onPage; ++i) st.activities.toggle(i);
            } else {
                st.activities.toggle(first + (c - 'A'));
            }
        }
    }
    return Next::ScheduleMenu;
}

Next selectMenu(FitnessState& st) {
    Ui& ui = st.ui;
    const HelpScope help(ui, {"select-menu",
                              "Select " + kItem,
                              {{"1", "Select all " + kItem},
                               {"2", "Select specific " + kItem},
                               {"3", "Clear the selection"},
                               {"4", "Back to the schedule menu"},
                               {"Esc", "Back to the schedule menu"}}});
    while (true) {
        screenFrame(ui, "Select " + kItem);
        countLine(st);
        ui.printAt("1)  Select All " + kItem, 9, 26);
        ui.printAt("2)  Select Specific " + kItem, 11, 26);
        ui.printAt("3)  Clear Selected " + kItem, 13, 26);
        ui.printAt("4)  Weekly Activity Schedule", 15, 26);
        promptLine(ui, kNumberPrompt);
        KeyRecord k = ui.readKeyRecord();
        if (k.key.isChar(keycode::Esc)) return Next::ScheduleMenu;
        switch (k.key.extended() ? 0 : k.key.code) {
            case '1':
                notice(ui, "All " + kItem + " Selected.  ");
                st.activities.selectAll();
                return Next::ScheduleMenu;
            case '2':
                if (selectSpecific(st) == Next::SelectMenu) continue;
                return Next::ScheduleMenu;
            case '3':
                notice(ui, "All " + kItem + " Cleared.  ");
                st.activities.clearSelections();
                return Next::ScheduleMenu;
            default:
                return Next::ScheduleMenu;
        }
    }
}

void listSelected(FitnessState& st) {
    Ui& ui = st.ui;
    if (st.activities.selectedCount == 0) {
        notice(ui, "No " + kItem + " Selected.  ");
        return;
    }
    if (!ratesKnown(st)) return;
    RateWeight rate = clientRate(st);
    screenFrame(ui, rateTitle(rate));
    countLine(st);
    ui.setReverse();
    ui.printAt("No.", 5, 16);
    ui.printAt("Activity", 5, 25);
    ui.printAt("Kcal/Hour", 5, 45);
    ui.printAt("MET Value", 5, 58);
    ui.setNormal();
    std::vector<int> list = st.activities.selectedList();
    const HelpScope help(ui, {"selected-activities",
                              "Selected " + kItem,
                              {{"any key", "The next page"}, {"Esc", "End the list"}}});
    for (size_t first = 0; first < list.size(); first += kListPage) {
        if (first > 0) clearOrScrollWindow(ui, 5, 1, 21, 78, 0);
        for (size_t j = 0; j < kListPage && first + j < list.size(); ++j) {
            const Activity& a = st.activities.entries[list[first + j] - 1];
            int row = 7 + static_cast<int>(j);
            ui.printAt(rightJustify(std::to_string(first + j + 1), 3), row, 16);
            ui.printAt(nameInColumn(a.name), row, 21);
            ui.printAt(numberText(static_cast<double>(kcalPerHour(a.met, rate))), row, 47);
            ui.printAt(numberText(a.met), row, 60);
        }
        promptLine(ui, std::string(kContinue) + " or <Esc> to END");
        if (ui.readKey().isChar(keycode::Esc)) return;
    }
}

// Writes the selected activities (with the special instructions when given) as a report;
// returns the line that says where it went.
std::string printActivities(const FitnessState& st, const std::vector<std::string>* instructions,
                            int width) {
    RateWeight rate = clientRate(st);
    reports::ClientReportInput in{
        st.client,       st.values,
        st.settings,     reports::activityLines(st.activities, st.activities.selectedList(), rate),
        rateTitle(rate), st.session.today()};
    reports::Report r = instructions != nullptr ? reports::buildScheduleReport(in, *instructions)
                                                : reports::buildActivityReport(in);
    return reports::printFromScreen(st.dir, r, std::nullopt, width);
}

}  // namespace

void weeklyActivitySchedule(FitnessState& st) {
    Ui& ui = st.ui;
    const HelpScope help(ui, {"activity-schedule",
                              "Weekly Activity Schedule",
                              {{"1", "Select " + kItem},
                               {"2", "List the selected " + kItem},
                               {"3", "Save the selection (leads to the select menu)"},
                               {"4", "Main menu"},
                               {"5", "Print out the activity schedule"},
                               {"6", "Main menu"},
                               {"Esc", "Main menu"}}});
    while (true) {
        screenFrame(ui, "Weekly Activity Schedule");
        countLine(st);
        ui.printAt("1)  Select " + kItem, 8, 26);
        ui.printAt("2)  List Selected " + kItem, 10, 26);
        ui.printAt("3)  Save Selected " + kItem + " to disk", 12, 26);
        ui.printAt("4)  Print out Selected " + kItem, 14, 26);
        ui.printAt("5)  Print out Activity Schedule", 16, 26);
        ui.printAt("6)  Main Menu", 18, 26);
        promptLine(ui, kNumberPrompt);
        KeyRecord k = ui.readKeyRecord();
        if (k.key.isChar(keycode::Esc)) return;
        switch (k.key.extended() ? 0 : k.key.code) {
            case '1':
                selectMenu(st);
                break;
            case '2':
                listSelected(st);
                break;
            case '3':
                // Saved with the client files; selected again whenever the client is loaded.
                if (st.activities.selectedCount == 0) {
                    notice(ui, "No activities selected.  ");
                } else {
                    saveSelectedActivities(st.dir, st.client.number, st.activities.selectedNames());
                    notice(ui, "Selected " + kItem + " saved with " +
                                   clientTitle(st).substr(0, 30) + ".  ");
                }
                break;
            case '4':
                // The selected activities with their rates go to a report; then the main menu.
                if (st.activities.selectedCount == 0) {
                    notice(ui, "No " + kItem + " Selected.  ");
                    break;
                }
                notice(ui, printActivities(st, nullptr, 56) + "  ");
                return;
            case '6':
                return;
            case '5':
                if (st.activities.selectedCount == 0) {
                    notice(ui, "No " + kItem + " Selected.  ");
                    break;
                }
                // What was typed goes into the schedule's report when Esc ends the screen.
                specialInstructions(ui, [&st](const std::vector<std::string>& typed) {
                    return printActivities(st, &typed, 78);
                });
                return;
            default:
                ui.beep();
                break;
        }
    }
}

}  // namespace dietrix::fitness
