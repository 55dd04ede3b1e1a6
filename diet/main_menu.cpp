#include "diet/main_menu.h"

#include "diet/diet_menus.h"

namespace dietrix::diet {

namespace {

constexpr char kBullet = static_cast<char>(249);

// The expanded menu's columns: heading place and number of entries; the entries of the first
// five columns are lettered A-Z in order, the sixth has no letters.
struct MenuColumn {
    int row;
    int col;
    int entries;
};
constexpr MenuColumn kColumns[6] = {{3, 4, 6},   {3, 43, 6}, {11, 4, 5},
                                    {11, 43, 5}, {18, 4, 4}, {18, 43, 4}};

void drawMainMenu(Ui& ui) {
    ui.setNormal();
    int row = 4;
    for (const auto& item : mainMenuCommands()) {
        ui.printAt("[" + keyNames(item.keys) + "] " + item.label, row, 25);
        row += 2;
    }
    // Enter is drawn as its symbol; Esc's row is the status line.
    for (const auto& move : menuMoves(MenuFlag::Main)) {
        if (move.action == MenuMove::OtherMenu) {
            ui.printAt("[" + kEnterSymbol + "] " + move.label, 22, 25);
        } else {
            statusLine(ui, "[" + keyNames(move.keys) + "] " + move.label);
        }
    }
}

void drawExpandedMenu(Ui& ui, const MenuTable& menus) {
    int entry = 0;
    for (int c = 0; c < 6; ++c) {
        const MenuColumn& col = kColumns[c];
        ui.setBright();
        ui.printAt(std::string(1, kBullet) + " " + menus.columnTitles[c], col.row, col.col);
        ui.setNormal();
        for (int e = 0; e < col.entries; ++e, ++entry) {
            std::string text = menus.entryTitles[entry];
            if (c < 5) text = std::string("[") + static_cast<char>('A' + entry) + "] " + text;
            ui.printAt(text, col.row + 1 + e, col.col + 2);
        }
    }
}

}  // namespace

std::string mainScreenTitle(const Diet& diet, const std::vector<std::string>& programTitles) {
    if (diet.count == 0) return programTitles[0] + "  Version 7.0";
    std::string title =
        diet.name + ": " + std::to_string(diet.count) + " Food" + (diet.count > 1 ? "s" : " ");
    return title.substr(0, 30);
}

const std::string& entryTitle(const MenuTable& menus, char letter) {
    return menus.entryTitles[static_cast<size_t>(letter - 'A')];
}

void drawMainScreen(Ui& ui, const DietState& state, const CommonArea& area) {
    ui.setNormal();
    ui.clearScreen();
    std::string title = mainScreenTitle(state.diet, area.tier1.programTitles);
    ui.printAt(title, 1, centredColumn(title), ui.brightAttribute());
    if (state.client.linked()) {
        const std::string client = ("Client " + clientLinkText(state.client)).substr(0, 78);
        ui.printAt(client, 2, centredColumn(client));
    }
    if (state.menuFlag == MenuFlag::Main) {
        drawMainMenu(ui);
    } else {
        drawExpandedMenu(ui, state.menus);
    }
    ui.showCursor(false);
}

}  // namespace dietrix::diet
