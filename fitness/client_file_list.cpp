#include "fitness/client_file_list.h"

#include <optional>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"

namespace dietrix::fitness {

namespace {

constexpr int kLinesPerPage = 15;  // rows 7-21

void drawHeadings(Ui& ui) {
    ui.setReverse();
    ui.printAt("No.", 5, 5);
    ui.printAt("Name", 5, 12);
    ui.printAt("Starting Date", 5, 39);
    ui.printAt("Visits", 5, 54);
    ui.printAt("Latest Weight", 5, 63);
    ui.setNormal();
}

void drawPage(Ui& ui, const std::vector<ClientListing>& list, size_t first) {
    clearOrScrollWindow(ui, 5, 1, 21, 78, 0);
    for (size_t j = 0; j < kLinesPerPage && first + j < list.size(); ++j) {
        const ClientListing& c = list[first + j];
        int row = 7 + static_cast<int>(j);
        ui.printAt(rightJustify(std::to_string(c.number), 3), row, 5);
        ui.printAt(c.name, row, 12);
        ui.printAt(c.startingDate, row, 39);
        ui.printAt(rightJustify(std::to_string(c.visitCount), 3), row, 57);
        if (c.visitCount > 0) {
            ui.printAt(rightJustify(std::to_string(c.latestWeight), 3) + " Lbs", row, 65);
        }
    }
}

// Lists the clients a page at a time and asks for a client number; nothing when Esc is pressed
// or no client is stored.
std::optional<ClientListing> chooseClient(FitnessState& state, const std::string& title) {
    Ui& ui = state.ui;
    std::vector<ClientListing> list = listClients(state.dir);
    if (list.empty()) {
        notice(ui, "No client files on disk.  ");
        return std::nullopt;
    }
    const HelpScope help(
        ui, {"client-list", title,
             withEntryKeys({{"Number", "The client of that number"},
                            {"Space", "The next page of clients (on an empty entry)"}})});
    screenFrame(ui, title);
    drawHeadings(ui);
    size_t first = 0;
    drawPage(ui, list, first);
    const std::string prompt = std::string(kBackUp) +
                               (list.size() > kLinesPerPage ? "   <SPACE>=Next page" : "") +
                               "    Please enter client number: ";
    while (true) {
        promptLine(ui, prompt);
        ui.setBright();
        EntryResult r = numericEntry(ui, 24, ui.screen.cursorCol, 5, 0, "");
        ui.setNormal();
        if (r.escape) return std::nullopt;
        if (r.blank()) {
            first += kLinesPerPage;
            if (first >= list.size()) first = 0;
            drawPage(ui, list, first);
            continue;
        }
        if (!r.empty) {
            for (const ClientListing& c : list) {
                if (c.number == static_cast<int>(roundHalfAway(r.value)) && r.value >= 1) return c;
            }
        }
        ui.beep();
    }
}

}  // namespace

void selectClientFile(FitnessState& state) {
    std::optional<ClientListing> chosen = chooseClient(state, "Select a Client File");
    if (chosen) takeClient(state, chosen->number);
}

void deleteClientFile(FitnessState& state) {
    Ui& ui = state.ui;
    std::optional<ClientListing> chosen = chooseClient(state, "Delete a Client File");
    if (!chosen) return;
    const std::string who = "Client #" + std::to_string(chosen->number) + " - " + chosen->name;
    promptLine(ui, "Delete " + who + "?  (Y/N) ");
    const HelpScope help(ui, {"client-delete",
                              "Delete a Client File",
                              {{"Y", "Delete the client's file"}, {"N/Esc", "Keep it"}}});
    while (true) {
        KeyRecord k = ui.readKeyRecord();
        if (k.key.isChar('N') || k.key.isChar(keycode::Esc)) return;
        if (k.key.isChar('Y')) break;
        ui.beep();
    }
    deleteClient(state.dir, chosen->number);
    if (state.client.number == chosen->number) state.client = newClient();
    notice(ui, who + " deleted.  ");
}

}  // namespace dietrix::fitness
