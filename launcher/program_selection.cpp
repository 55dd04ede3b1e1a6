#include "launcher/program_selection.h"

#include "common/handovers.h"
#include "common/numbers.h"
#include "common/ui.h"
#include "launcher/config_files.h"

namespace dietrix::launcher {

namespace {

void drawSelectionScreen(Ui& ui) {
    ui.clearScreen();
    ui.setBright();
    ui.printAt("Program Selection Menu", 6, centredColumn("Program Selection Menu"));
    ui.setNormal();
    const char* lines[] = {"1  Dietrix", "5  Trimform Program", "6  Mod Program", "8  End"};
    int row = 9;
    for (const char* line : lines) {
        ui.printAt(line, row, 31);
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
    bool exists = target == program::DataBaseEditor ? !findModProgram(session.options).empty()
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
    while (true) {
        drawSelectionScreen(ui);
        KeyRecord k = ui.readKeyRecord();
        switch (static_cast<int>(roundHalfAway(k.value))) {
            case 1:
                return handOver(session, program::Diet);
            case 5:
                return handOver(session, program::Fitness);
            case 6:
                return handOver(session, program::DataBaseEditor);
            case 8:
                ui.clearScreen();
                return "";
            default:
                break;  // anything else: the menu again, silently
        }
    }
}

}  // namespace dietrix::launcher
