#include "fitness/fitness_program.h"

#include "common/errors.h"
#include "common/handovers.h"
#include "common/help.h"
#include "fitness/data/client_lock.h"
#include "fitness/data/dates.h"
#include "fitness/fitness_state.h"
#include "fitness/layout.h"
#include "fitness/main_menu.h"

namespace dietrix::fitness {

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
        KeyRecord k;
        {
            const HelpScope help(
                ui, {"fitness-menu", "Trimform Main Menu", keyRows(mainMenuCommands())});
            k = ui.readKeyRecord();
        }
        // A client file that cannot be read or written (a full disk, a directory without write
        // permission) is told on the prompt line; the client in memory and the files stay as
        // they were, and the counsellor is back at the main menu.
        try {
            const auto* command = findCommand(mainMenuCommands(), k.key);
            if (command == nullptr) {
                ui.beep();
            } else if (command->handOver) {
                return command->handOver.program;
            } else if (command->action) {
                if (auto next = command->action(state)) return *next;
            }
        } catch (const DataFileError& e) {
            notice(ui, std::string(e.what()).substr(0, 58) + "  ");
        }
    }
}

}  // namespace dietrix::fitness
