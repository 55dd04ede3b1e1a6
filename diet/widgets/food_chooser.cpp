#include "diet/widgets/food_chooser.h"

#include <cmath>
#include <cstdint>

#include "common/help.h"
#include "common/numbers.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

void drawHelp(Ui& ui, const std::vector<std::string>& takeHelp) {
    clearHelpArea(ui);
    ui.printAt("Use arrow keys " + kUpDownArrows + " to", 10, 1);
    ui.printAt("highlight desired food.", 11, 1);
    int row = 13;
    for (const std::string& line : takeHelp) ui.printAt(line, row++, 1);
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

FoodEntryText readFoodEntryText(const std::string& typed, const FoodIndex& index) {
    FoodEntryText out;
    out.text = typed;
    upperCase(out.text);
    const std::string& text = out.text;
    if (text.empty()) return out;
    const bool itemNumber = static_cast<uint8_t>(text[0]) < 'A' && text.size() < 6;
    if (!itemNumber) {
        if (text == "C") {
            out.kind = FoodEntryText::Kind::Category;
            return out;
        }
        if (text.size() >= 3) {
            out.kind = FoodEntryText::Kind::Name;
            return out;
        }
        if (text.size() == 2) return out;
        // Any other single character is read as a number: a letter gives item 0.
    }
    const double value = parseNumber(text);
    if (value < 0 || value > largestEnteredItemNumber(index) || value != std::floor(value)) {
        return out;
    }
    out.kind = FoodEntryText::Kind::Item;
    out.item = static_cast<int>(value);
    return out;
}

std::string notInDataBaseMessage(int item) {
    return "Item " + std::to_string(item) + " is not in the food data base.";
}

std::string nothingMatchesMessage(const std::string& entry) {
    return "No food in the data base matches " + entry + ".";
}

std::optional<TakenFood> chooseFromFoodList(Ui& ui, SearchResults& results,
                                            const SearchTable& table,
                                            const std::vector<std::string>& portionNames,
                                            const FoodListKeys& keys,
                                            const std::function<void(SearchResults&)>& fillLines) {
    const HelpScope help(ui, keys.help);
    drawHelp(ui, keys.takeHelp);
    drawListFrame(ui);
    listLabel(ui, results.title, kListColumn);
    listLabel(ui, kScrollLabel, 69);
    if (static_cast<int>(results.lineSources.size()) != results.count()) {
        ui.printAt(std::string(78, ' '), 24, 2);
        centredLine(ui, "Working", 24);
        fillLines(results);
    }
    ui.printAt(std::string(78, ' '), 24, 2);
    if (keys.drawBottomLine) keys.drawBottomLine(ui);
    PickList list(ui, results.count(), [&](int k) {
        return resultLineText(k, results.items[k - 1], results.lineSources[k - 1], portionNames);
    });
    results.highlight = 1;
    list.draw();
    showDescription(ui, results, results.highlight, table);
    ui.showCursor(false);
    auto takes = [&](const Key& k) {
        return k.isChar(keycode::Enter) || (keys.alsoTakes && keys.alsoTakes(k));
    };
    while (true) {
        Key key = ui.readKey();
        switch (list.handle(key, takes)) {
            case PickList::Outcome::Escape:
                return std::nullopt;
            case PickList::Outcome::Refused:
                ui.beep();
                break;
            case PickList::Outcome::Moved:
                results.highlight = list.highlight();
                showDescription(ui, results, results.highlight, table);
                break;
            case PickList::Outcome::Select: {
                results.highlight = list.highlight();
                return TakenFood{results.items[list.highlight() - 1],
                                 std::string(1, static_cast<char>(upper(key.code)))};
            }
        }
    }
}

}  // namespace dietrix::diet
