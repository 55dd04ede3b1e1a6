#include "diet/result_list.h"

#include "common/help.h"
#include "diet/meal_codes_line.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

void drawHelp(Ui& ui) {
    clearHelpArea(ui);
    ui.printAt("Use arrow keys " + kUpDownArrows + " to", 10, 1);
    ui.printAt("highlight desired food.", 11, 1);
    ui.printAt("Press " + kEnterSymbol + " or optional", 13, 1);
    ui.printAt("meal code to select the", 14, 1);
    ui.printAt("highlighted food.", 15, 1);
}

// The highlighted food's whole description on the frame line between the list's title and the
// scroll label, cut at the last column there.
void showDescription(Ui& ui, const SearchResults& results, int highlight,
                     const SearchTable& table) {
    const int from = kListColumn + static_cast<int>(results.title.size()) + 1;
    const int to = 67;
    if (from + 4 > to || highlight < 1 || highlight > results.count()) return;
    const int width = to - from + 1;
    ui.printAt(std::string(static_cast<size_t>(width), static_cast<char>(196)), kListBottom, from,
               ui.normalAttribute());
    std::string text = descriptionOf(table, results.items[highlight - 1]);
    if (text.empty()) return;
    text = " " + text + " ";
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
    ui.printAt(text, kListBottom, from, ui.normalAttribute());
}

}  // namespace

std::optional<PickedFood> pickFromResultList(Session& session, DietState& state) {
    Ui& ui = session.ui;
    SearchResults& results = state.searchResults;
    std::vector<KeyRow> keys = pickListKeyRows();
    keys.push_back({"Enter", "Take the highlighted food"});
    keys.push_back({"Meal code", "Take it for that meal"});
    keys.push_back({"Esc", "Back to the food entry"});
    const HelpScope help(ui, {"food-list", "Foods Found", keys});
    drawHelp(ui);
    drawListFrame(ui);
    listLabel(ui, results.title, kListColumn);
    listLabel(ui, kScrollLabel, 69);
    if (static_cast<int>(results.lineSources.size()) != results.count()) {
        ui.printAt(std::string(78, ' '), 24, 2);
        centredLine(ui, "Working", 24);
        fillLineSources(results, state.foods);
    }
    ui.printAt(std::string(78, ' '), 24, 2);
    drawMealCodesLine(ui);
    const std::vector<std::string>& portionNames = session.area.tier2.portionNames;
    PickList list(ui, results.count(), [&](int k) {
        return resultLineText(k, results.items[k - 1], results.lineSources[k - 1], portionNames);
    });
    results.highlight = 1;
    list.draw();
    showDescription(ui, results, results.highlight, state.foods.search);
    ui.showCursor(false);
    auto selects = [](const Key& k) { return k.isChar(keycode::Enter) || isMealLetter(k); };
    while (true) {
        Key key = ui.readKey();
        switch (list.handle(key, selects)) {
            case PickList::Outcome::Escape:
                return std::nullopt;
            case PickList::Outcome::Refused:
                ui.beep();
                break;
            case PickList::Outcome::Moved:
                results.highlight = list.highlight();
                showDescription(ui, results, results.highlight, state.foods.search);
                break;
            case PickList::Outcome::Select: {
                results.highlight = list.highlight();
                std::string text(1, static_cast<char>(upper(key.code)));
                return PickedFood{results.items[list.highlight() - 1], text};
            }
        }
    }
}

}  // namespace dietrix::diet
