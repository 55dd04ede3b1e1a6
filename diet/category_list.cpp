#include "diet/category_list.h"

#include <vector>

#include "common/help.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

void drawHelp(Ui& ui) {
    clearHelpArea(ui);
    ui.printAt("Use arrow keys " + kUpDownArrows + " to", 10, 1);
    ui.printAt("highlight a category.", 11, 1);
    ui.printAt("Press " + kEnterSymbol + " to list the", 13, 1);
    ui.printAt("foods of the category.", 14, 1);
    ui.printAt("Press <Esc> to back up.", 16, 1);
}

std::string trimmed(const std::string& s) {
    return trimRight(s);
}

}  // namespace

bool chooseCategory(Session& session, DietState& state) {
    Ui& ui = session.ui;
    std::vector<KeyRow> keys = pickListKeyRows();
    keys.push_back({"Enter", "The foods of the highlighted category"});
    keys.push_back({"Esc", "Back to the food entry"});
    const HelpScope help(ui, {"category-list", "Food Categories", keys});
    const std::vector<std::string>& names = session.area.tier2.categoryNames;
    const CategoryTables& tables = state.foods.categories;
    std::vector<int> codes;  // the named categories, in code order
    for (int c = 0; c < kCategories && c < static_cast<int>(names.size()); ++c) {
        if (!trimmed(names[c]).empty()) codes.push_back(c);
    }
    PickList list(ui, static_cast<int>(codes.size()), [&](int k) {
        const int code = codes[k - 1];
        return rightJustify(std::to_string(k), 4) + "  " + padRight(trimmed(names[code]), 32) +
               rightJustify(std::to_string(tables.foodCounts[code]), 5);
    });
    auto draw = [&] {
        drawHelp(ui);
        drawListFrame(ui, {{"No.", 30}, {"Food Category", 35}, {"Foods", 67}});
        listLabel(ui, "Food Categories", kListColumn);
        listLabel(ui, kScrollLabel, 69);
        ui.printAt(std::string(78, ' '), 24, 2);
        list.draw();
        ui.showCursor(false);
    };
    draw();
    auto selects = [](const Key& k) { return k.isChar(keycode::Enter); };
    while (true) {
        switch (list.handle(ui.readKey(), selects)) {
            case PickList::Outcome::Escape:
                return false;
            case PickList::Outcome::Refused:
                ui.beep();
                break;
            case PickList::Outcome::Moved:
                break;
            case PickList::Outcome::Select: {
                const int code = codes[list.highlight() - 1];
                if (tables.foodCounts[code] == 0) {
                    ui.beep();
                    messageScreen(
                        ui, "There are no foods in the category " + trimmed(names[code]) + ".");
                    break;
                }
                state.searchResults =
                    categoryFoods(tables, state.foods.index, code, trimmed(names[code]));
                return true;
            }
        }
    }
}

}  // namespace dietrix::diet
