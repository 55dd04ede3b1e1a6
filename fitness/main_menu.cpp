#include "fitness/main_menu.h"

#include "common/handovers.h"
#include "fitness/activities_editor.h"
#include "fitness/activity_schedule.h"
#include "fitness/client_data_screen.h"
#include "fitness/client_file_list.h"
#include "fitness/delete_all_clients.h"
#include "fitness/energy_expenditures.h"
#include "fitness/kcal_report.h"
#include "fitness/layout.h"
#include "fitness/progress_graph.h"
#include "fitness/settings_editor.h"
#include "fitness/update_menu.h"

namespace dietrix::fitness {

namespace {

// The reports need a client; the message leads back to the main menu.
bool clientInMemory(FitnessState& state) {
    if (state.hasClient()) return true;
    notice(state.ui, kNoClient);
    return false;
}

using Stay = std::optional<std::string>;

Stay create(FitnessState& s) {
    createClient(s);
    return {};
}
Stay select(FitnessState& s) {
    selectClientFile(s);
    return {};
}
Stay update(FitnessState& s) {
    if (clientInMemory(s)) updateMenu(s);
    return {};
}
Stay remove(FitnessState& s) {
    deleteClientFile(s);
    return {};
}
Stay kcalReport(FitnessState& s) {
    if (clientInMemory(s)) kcalRequirementsReport(s);
    return {};
}
Stay schedule(FitnessState& s) {
    if (!clientInMemory(s)) return {};
    if (s.activities.size() == 0) {
        notice(s.ui, std::string("No ") + kItemWord + " in File.  ");
        return {};
    }
    weeklyActivitySchedule(s);
    return {};
}
Stay progress(FitnessState& s) {
    if (clientInMemory(s)) progressGraph(s);
    return {};
}
Stay energy(FitnessState& s) {
    if (clientInMemory(s)) energyExpenditures(s);
    return {};
}

Stay editActivities(FitnessState& s) {
    activitiesEditor(s);
    return {};
}

Stay editSettings(FitnessState& s) {
    settingsEditor(s);
    return {};
}

Stay deleteAll(FitnessState& s) {
    deleteAllClientsScreen(s);
    return {};
}

Stay quit(FitnessState& s) {
    s.ui.setNormal();
    s.ui.clearScreen();
    return std::string();
}

// Where each lettered entry is drawn, in the order of the table.
struct Place {
    int row, col;
};
constexpr Place kPlaces[] = {{9, 6},   {10, 6}, {11, 6}, {12, 6}, {9, 45},  {10, 45}, {11, 45},
                             {12, 45}, {17, 6}, {18, 6}, {19, 6}, {17, 45}, {18, 45}};

}  // namespace

const CommandTable<MainMenuAction>& mainMenuCommands() {
    static const CommandTable<MainMenuAction> table = {
        {{Key::ch('A')}, "CREATE a New Client File", create},
        {{Key::ch('B')}, "SELECT a Client File", select},
        {{Key::ch('C')}, "UPDATE a Client File", update},
        {{Key::ch('D')}, "DELETE a Client File", remove},
        {{Key::ch('E')}, "KCAL REQUIREMENTS Report", kcalReport},
        {{Key::ch('F')}, "WEEKLY ACTIVITY Schedule", schedule},
        {{Key::ch('G')}, "PROGRESS Report", progress},
        {{Key::ch('H')}, "Determine ENERGY EXPENDITURES", energy},
        {{Key::ch('I')}, "Edit ACTIVITIES Data Base", editActivities},
        {{Key::ch('J')}, "Change PROGRAM SETTINGS", editSettings},
        {{Key::ch('K')}, "Delete ALL Client Files", deleteAll},
        {{Key::ch('L')}, "Program Selection Menu", nullptr, {program::Launcher}},
        {{Key::ch('M')}, "QUIT", quit},
        {{Key::ch(keycode::Esc)}, "Program Selection Menu", nullptr, {program::Launcher}},
    };
    return table;
}

void drawMainMenu(FitnessState& state) {
    Ui& ui = state.ui;
    screenFrame(ui, "Trimform Program - Version 7.0");
    if (state.hasClient()) {
        ui.setBright();
        std::string summary = clientSummaryLine(state.values);
        ui.printAt(summary, 5, centredColumn(summary));
    }
    ui.setBright();
    ui.printAt("CLIENT MANAGEMENT", 7, 4);
    ui.printAt("REPORTS and ANALYSES", 7, 43);
    ui.printAt("TRIMFORM DATA BASE", 15, 4);
    ui.printAt("EXIT", 15, 43);
    ui.setNormal();
    // The lettered entries, in the order of the table; Esc is not drawn.
    size_t place = 0;
    for (const auto& entry : mainMenuCommands()) {
        const Key key = entry.keys.front();
        if (key.code < 'A' || key.code > 'Z' || place == std::size(kPlaces)) continue;
        ui.printAt(keyNames(entry.keys) + ")  " + entry.label, kPlaces[place].row,
                   kPlaces[place].col);
        ++place;
    }
    promptLine(ui, kMenuPrompt);
}

}  // namespace dietrix::fitness
