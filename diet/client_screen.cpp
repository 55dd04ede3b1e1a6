#include "diet/client_screen.h"

#include <algorithm>

#include "common/commands.h"
#include "common/help.h"
#include "diet/client_link.h"
#include "diet/data/stored_diet.h"
#include "diet/main_menu.h"

namespace dietrix::diet {

namespace {

constexpr int kListTop = 7;    // first row of the list
constexpr int kListRows = 15;  // rows 7-21

enum class ClientKey { Up, Down, PageUp, PageDown, First, Last, Link, Back };

const CommandTable<ClientKey>& clientKeys() {
    static const CommandTable<ClientKey> table = {
        {{Key::ext(scan::Up)}, "Highlight the one above", ClientKey::Up},
        {{Key::ext(scan::Down)}, "Highlight the one below", ClientKey::Down},
        {{Key::ext(scan::PgUp)}, "A page up", ClientKey::PageUp},
        {{Key::ext(scan::PgDn)}, "A page down", ClientKey::PageDown},
        {{Key::ext(scan::Home)}, "The first entry (no client)", ClientKey::First},
        {{Key::ext(scan::End)}, "The last client", ClientKey::Last},
        {{Key::ch(keycode::Enter)}, "Link the diet to the highlighted client", ClientKey::Link},
        {{Key::ch(keycode::Esc)}, "Back; the diet stays as it was", ClientKey::Back},
    };
    return table;
}

std::string cut(std::string_view text, size_t width) {
    return padRight(text.substr(0, std::min(text.size(), width)), static_cast<int>(width));
}

// Entry 0 unlinks; entry k is client row k - 1.
std::string entryLine(const std::vector<ClientRow>& rows, int k, const ClientLink& link) {
    if (k == 0) {
        return padRight(std::string(" No client") + (link.linked() ? ": unlink the diet" : ""), 76);
    }
    const ClientRow& c = rows[static_cast<size_t>(k - 1)];
    std::string line = rightJustify(std::to_string(c.number), 5) + "  " + cut(c.name, 25) + "  ";
    line += cut(c.sex, 3) + "  " + rightJustify(c.age, 3) + "  ";
    line += rightJustify(c.latestWeight > 0 ? std::to_string(c.latestWeight) : "-", 6);
    if (link.number == c.number && link.name == c.name) line += "   linked";
    return padRight(line, 76);
}

void draw(Ui& ui, const std::string& title, const std::vector<ClientRow>& rows,
          const ClientLink& link, int selected, int top) {
    titleBox(ui, title);
    ui.setBright();
    ui.printAt("  No.  Name                       Sex  Age  Weight", 5, 2);
    ui.setNormal();
    const int entries = static_cast<int>(rows.size()) + 1;
    for (int r = 0; r < kListRows && top + r < entries; ++r) {
        const int k = top + r;
        ui.printAt(entryLine(rows, k, link), kListTop + r, 2,
                   k == selected ? kReverseAttribute : ui.normalAttribute());
    }
    if (rows.empty()) ui.printAt("No clients are stored.", kListTop + 2, 8);
    ui.printAt("Scroll [\x18\x19]  PgUp/PgDn  " + kEnterSymbol + "=Link  (weights in Lbs)", 23, 2);
    backUpHint(ui);
    ui.showCursor(false);
}

void showOutcome(Ui& ui, const std::string& title, const std::string& who,
                 const std::vector<std::string>& lines) {
    titleBox(ui, title);
    ui.setNormal();
    centredLine(ui, "The diet is for " + who + ".", 8);
    int row = 11;
    for (const std::string& line : lines) {
        centredLine(ui, line.substr(0, 78), row);
        row += 2;
    }
    statusLine(ui, "Press " + kEnterSymbol + " to continue");
    ui.showCursor(false);
    ui.readKey();
}

}  // namespace

void chooseClientScreen(Session& session, DietState& state) {
    Ui& ui = session.ui;
    const std::string& title = entryTitle(state.menus, 'T');
    const std::filesystem::path& dir = session.options.dataDir;
    std::vector<ClientRow> rows;
    try {
        rows = clientRows(dir);
    } catch (const std::exception& e) {
        messageScreen(ui, ("Cannot read the client files: " + std::string(e.what())).substr(0, 78));
        return;
    }
    const HelpScope help(ui, {"choose-client", title, keyRows(clientKeys())});
    const int entries = static_cast<int>(rows.size()) + 1;
    int selected = 0;
    for (int k = 1; k < entries; ++k) {
        if (rows[static_cast<size_t>(k - 1)].number == state.client.number) selected = k;
    }
    int top = std::max(0, selected - kListRows + 1);
    while (true) {
        draw(ui, title, rows, state.client, selected, top);
        const Command<ClientKey>* command = findCommand(clientKeys(), ui.readKey());
        if (command == nullptr) {
            ui.beep();
            continue;
        }
        int by = 0;
        switch (command->action) {
            case ClientKey::Back:
                return;
            case ClientKey::Up:
                by = -1;
                break;
            case ClientKey::Down:
                by = 1;
                break;
            case ClientKey::PageUp:
                by = -kListRows;
                break;
            case ClientKey::PageDown:
                by = kListRows;
                break;
            case ClientKey::First:
                by = -entries;
                break;
            case ClientKey::Last:
                by = entries;
                break;
            case ClientKey::Link: {
                if (selected == 0) {
                    state.client = ClientLink{};
                    refreshSavedMark(state);
                    return;
                }
                const int number = rows[static_cast<size_t>(selected - 1)].number;
                std::vector<std::string> lines;
                try {
                    const fitness::Client client = fitness::loadClient(dir, number);
                    lines = linkDietToClient(state, dir, client);
                } catch (const std::exception& e) {
                    messageScreen(ui, ("Not linked: " + std::string(e.what())).substr(0, 78));
                    return;
                }
                refreshSavedMark(state);
                showOutcome(ui, title, "client " + clientLinkText(state.client), lines);
                return;
            }
        }
        selected = std::clamp(selected + by, 0, entries - 1);
        if (selected < top) top = selected;
        if (selected >= top + kListRows) top = selected - kListRows + 1;
    }
}

}  // namespace dietrix::diet
