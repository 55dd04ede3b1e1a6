#include "launcher/program_selection.h"

#include "common/commands.h"
#include "common/handovers.h"
#include "common/help.h"
#include "common/numbers.h"
#include "common/ui.h"
#include "launcher/config_files.h"

namespace dietrix::launcher {

namespace {

// A selection: the program handed over to, or a function (End).
using SelectionAction = std::string (*)(Session&);

std::string endSuite(Session& session) {
    session.ui.clearScreen();
    return "";
}

// Any other key draws the menu again, silently.
const CommandTable<SelectionAction>& selectionCommands() {
    static const CommandTable<SelectionAction> table = {
        {{Key::ch('1')}, "Dietrix", nullptr, {program::Diet}},
        {{Key::ch('5')}, "Trimform Program", nullptr, {program::Fitness}},
        {{Key::ch('6')}, "Mod Program", nullptr, {program::DataBaseEditor}},
        {{Key::ch('8')}, "End", endSuite},
    };
    return table;
}

void drawSelectionScreen(Ui& ui) {
    ui.clearScreen();
    ui.setBright();
    ui.printAt("Program Selection Menu", 6, centredColumn("Program Selection Menu"));
    ui.setNormal();
    int row = 9;
    for (const auto& command : selectionCommands()) {
        ui.printAt(keyNames(command.keys) + "  " + command.label, row, 31);
        row += 2;
    }
    std::string hint = "Press the number of your choice";
    ui.printAt(hint, 19, centredColumn(hint));
    ui.moveCursor(24, 79);
    ui.showCursor(false);
}

// The checks and the status line before a hand-over; the launcher does not come back.
std::string handOver(Session& session, const std::string& target) {
    Ui& ui = session.ui;
    bool exists = target == program::DataBaseEditor && externalModProgramNamed()
                      ? !findModProgram().empty()
                      : session.hasProgram(target);
    if (!exists) throw ProgramNotAvailable(target);
    ui.clearScreen();
    blankRow(ui, 25);
    ui.setBright();
    const std::string text = "Now Loading Data";
    int col = centredColumn(text);
    ui.printAt(text, 25, col);
    ui.moveCursor(25, col + static_cast<int>(text.size()));
    ui.showCursor(true);
    ui.setNormal();
    return target;
}

}  // namespace

std::string runProgramSelection(Session& session) {
    Ui& ui = session.ui;
    ui.setColours(7, 0);
    ui.clearScreen();
    loadConfiguration(session.area, session.options.dataDir, session.options.monochrome);
    ui.setNormal();
    HelpScope help(ui, {"selection", "Program Selection Menu", keyRows(selectionCommands())});
    while (true) {
        drawSelectionScreen(ui);
        const auto* command = findCommand(selectionCommands(), ui.readKey());
        if (command == nullptr) continue;
        if (command->handOver) return handOver(session, command->handOver.program);
        return command->action(session);
    }
}

}  // namespace dietrix::launcher
