#include "dbedit/choice_list.h"

#include "common/help.h"
#include "common/input_field.h"
#include "common/ui.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "diet/widgets/list_window.h"

namespace dietrix::dbedit {

namespace {

std::optional<int> pick(Ui& ui, const std::string& helpTitle, const std::string& title, int count,
                        const diet::PickList::LineText& lineText, int current) {
    const SavedScreen saved = saveScreen(ui);
    std::vector<KeyRow> keys = diet::pickListKeyRows();
    keys.push_back({"Enter", "Take the highlighted line"});
    keys.push_back({"Esc", "Back, choosing nothing"});
    const HelpScope help(ui, {"dbedit-list", helpTitle, keys});
    ui.printAt(std::string(53, ' '), diet::kListTop, diet::kListLeft, ui.normalAttribute());
    for (int row = diet::kListFirstRow; row < diet::kListBottom; ++row) {
        ui.printAt(std::string(53, ' '), row, diet::kListLeft, ui.normalAttribute());
    }
    diet::drawListFrame(ui, {{" " + title + " ", diet::kListColumn}});
    diet::listLabel(ui, diet::kScrollLabel, 69);
    diet::PickList list(ui, count, lineText);
    // Down from the first line to the current one, so that the list opens on it.
    for (int k = 1; k <= current && k < count; ++k)
        list.handle(Key::ext(scan::Down), [](const Key&) { return false; });
    list.draw();
    ui.showCursor(false);
    auto selects = [](const Key& k) { return k.isChar(keycode::Enter); };
    while (true) {
        switch (list.handle(ui.readKey(), selects)) {
            case diet::PickList::Outcome::Escape:
                restoreScreen(ui, saved);
                return std::nullopt;
            case diet::PickList::Outcome::Refused:
                ui.beep();
                break;
            case diet::PickList::Outcome::Moved:
                break;
            case diet::PickList::Outcome::Select:
                restoreScreen(ui, saved);
                return list.highlight() - 1;
        }
    }
}

bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<int> chooseFromList(Ui& ui, const std::string& title,
                                  const std::vector<std::string>& lines, int current) {
    return pick(
        ui, title, title, static_cast<int>(lines.size()),
        [&](int k) { return padRight(lines[static_cast<size_t>(k - 1)], diet::kListWidth); },
        current);
}

std::optional<int> chooseFood(Session& session, const FoodBase& base, const std::string& title) {
    Ui& ui = session.ui;
    const HelpScope help(ui,
                         {"dbedit-choose-food", "Choosing a Food",
                          withFieldKeys({{"Number", "The food of that item number"},
                                         {"Letters", "Foods by three letters or more of the name"},
                                         {"Esc", "Back to the editor's menu"}})});
    diet::SearchTable table;
    bool tableBuilt = false;
    std::string problem;
    while (true) {
        ui.clearScreen();
        ui.setBright();
        centredLine(ui, "Food Data Base Editor - " + title, 1);
        ui.setNormal();
        centredLine(ui, "Name the food by its item number, or by three letters or more", 5);
        centredLine(ui, "of its name.", 6);
        if (!problem.empty()) {
            ui.setBright();
            centredLine(ui, problem, 23);
            ui.setNormal();
        }
        backUpHint(ui);
        FieldSpec field = fieldAfterPrompt(ui, "Food: ", 9, 10, 26);
        field.context = FieldContext::FoodEntry;  // commas separate the words of a name
        ui.showCursor(true);
        FieldResult r = inputField(ui, field);
        ui.showCursor(false);
        if (r.escape) return std::nullopt;
        std::string entry = trimRight(r.text);
        while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
        if (entry.empty()) {
            problem.clear();
            continue;
        }
        if (allDigits(entry)) {
            const int item = entry.size() > 5 ? -1 : std::stoi(entry);
            if (item >= 0 && diet::findRecord(base.index, item) != 0) return item;
            problem = "Item " + entry + " is not in the food data base.";
            ui.beep();
            continue;
        }
        if (entry.size() < 3) {
            problem = "Type three letters or more of the name.";
            ui.beep();
            continue;
        }
        if (!tableBuilt) {
            table = diet::buildSearchTable(base.index, base.foodBytes,
                                           diet::loadDescriptions(session.options.dataDir));
            tableBuilt = true;
        }
        diet::SearchResults found = diet::searchFoods(table, entry);
        if (found.count() == 0) {
            problem = "No food of the data base matches " + entry.substr(0, 26) + ".";
            ui.beep();
            continue;
        }
        diet::fillLineSources(found, session.options.dataDir, base.index);
        const auto& portions = session.area.tier2.portionNames;
        auto chosen = pick(
            ui, "Foods Found", found.title, found.count(),
            [&](int k) {
                return diet::resultLineText(k, found.items[static_cast<size_t>(k - 1)],
                                            found.lineSources[static_cast<size_t>(k - 1)],
                                            portions);
            },
            0);
        problem.clear();
        if (chosen) return found.items[static_cast<size_t>(*chosen)];
    }
}

}  // namespace dietrix::dbedit
