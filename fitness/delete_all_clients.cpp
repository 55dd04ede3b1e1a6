#include "fitness/delete_all_clients.h"

#include "common/help.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"

namespace dietrix::fitness {

void deleteAllClientsScreen(FitnessState& state) {
    Ui& ui = state.ui;
    const size_t count = listClients(state.dir).size();
    if (count == 0) {
        notice(ui, "No client files on disk.  ");
        return;
    }
    const HelpScope help(ui, {"delete-all",
                              "Delete ALL Client Files",
                              {{"DELETE, Enter", "Remove every client file"},
                               {"other text", "Keep them as they are"},
                               {"Esc", "Back to the main menu"}}});
    screenFrame(ui, "Delete ALL Client Files");
    const std::string what = count == 1 ? "the one client file on disk"
                                        : "all " + std::to_string(count) + " client files on disk";
    const std::string lines[] = {
        "This removes " + what + ",",
        "with every client's data, visits and selected activities.",
        "They cannot be brought back.",
        "",
        "Type DELETE and press " + kEnterSymbol + " to remove them;",
        "anything else keeps them as they are.",
    };
    ui.setBright();
    ui.printAt(lines[0], 8, centredColumn(lines[0]));
    ui.setNormal();
    for (int i = 1; i < 6; ++i) ui.printAt(lines[i], 8 + 2 * i, centredColumn(lines[i]));
    const std::string prompt = std::string(kBackUp) + "          Type DELETE to confirm: ";
    promptLine(ui, prompt);
    ui.setBright();
    EntryResult r = numericEntry(ui, 24, ui.screen.cursorCol, 6, 0, "");
    ui.setNormal();
    if (r.escape) return;
    if (r.text != "DELETE") {
        notice(ui, "Nothing deleted.  ");
        return;
    }
    deleteAllClients(state.dir);
    state.client = newClient();
    state.activities.clearSelections();
    notice(ui, "All client files deleted.  ");
}

}  // namespace dietrix::fitness
