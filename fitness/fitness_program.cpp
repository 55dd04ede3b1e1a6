#include "fitness/fitness_program.h"

#include "common/errors.h"
#include "common/handovers.h"
#include "fitness/activity_schedule.h"
#include "fitness/client_data_screen.h"
#include "fitness/client_file_list.h"
#include "fitness/data/client_lock.h"
#include "fitness/data/dates.h"
#include "fitness/fitness_state.h"
#include "fitness/kcal_report.h"
#include "fitness/layout.h"
#include "fitness/main_menu.h"
#include "fitness/progress_graph.h"
#include "fitness/update_menu.h"

namespace dietrix {

using namespace fitness;

namespace {

void startUp(FitnessState& state) {
    Ui& ui = state.ui;
    // Started on its own (no launcher before it), the program has no colours yet.
    Colours& c = ui.colours();
    if (c.foreground == 0 && c.background == 0) c.foreground = 7;
    ui.setNormal();
    state.settings = readSettings(state.dir);
    state.activities = readActivities(state.dir);
    state.activities.clearSelections();
    state.today = fixTodaysDate(state.session.today());
    state.client = newClient();
}

// The reports need a client; the message leads back to the main menu.
bool clientInMemory(FitnessState& state) {
    if (state.hasClient()) return true;
    notice(state.ui, kNoClient);
    return false;
}

}  // namespace

std::string runFitnessProgram(Session& session) {
    FitnessState state(session);
    startUp(state);
    Ui& ui = state.ui;
    // One counsellor at a time writes a data directory's client files; a second one is told who
    // has them and goes back to the selection menu without touching them.
    ClientFilesLock lock(state.dir);
    if (!lock.taken()) {
        screenFrame(ui, "Trimform Program - Version 7.0");
        message(ui, inUseMessage(lock.holder()));
        return program::Launcher;
    }
    while (true) {
        state.client.mode = ClientMode::None;
        state.client.isNew = false;
        drawMainMenu(state);
        KeyRecord k = ui.readKeyRecord();
        if (k.key.isChar(keycode::Esc)) return program::Launcher;
        // A client file that cannot be read or written (a full disk, a directory without write
        // permission) is told on the prompt line; the client in memory and the files stay as
        // they were, and the counsellor is back at the main menu.
        try {
            switch (k.key.extended() ? 0 : k.key.code) {
                case 'A':
                    createClient(state);
                    break;
                case 'B':
                    selectClientFile(state);
                    break;
                case 'C':
                    if (clientInMemory(state)) updateMenu(state);
                    break;
                case 'D':
                    deleteClientFile(state);
                    break;
                case 'E':
                    if (clientInMemory(state)) kcalRequirementsReport(state);
                    break;
                case 'F':
                    if (!clientInMemory(state)) break;
                    if (state.activities.size() == 0) {
                        notice(ui, std::string("No ") + kItemWord + " in File.  ");
                        break;
                    }
                    weeklyActivitySchedule(state);
                    break;
                case 'G':
                    if (clientInMemory(state)) progressGraph(state);
                    break;
                case 'H':
                case 'I':
                case 'J':
                case 'K':
                    break;  // entries without a function: the menu again
                case 'L':
                    return program::Launcher;
                case 'M':
                    ui.setNormal();
                    ui.clearScreen();
                    return "";
                default:
                    ui.beep();
                    break;
            }
        } catch (const DataFileError& e) {
            notice(ui, std::string(e.what()).substr(0, 58) + "  ");
        }
    }
}

}  // namespace dietrix
