#include "dbedit/choice_list.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/help.h"
#include "common/input_field.h"
#include "common/ui.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "diet/widgets/food_chooser.h"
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

}  // namespace

std::optional<int> chooseFromList(Ui& ui, const std::string& title,
                                  const std::vector<std::string>& lines, int current) {
    return pick(
        ui, title, title, static_cast<int>(lines.size()),
        [&](int k) { return padRight(lines[static_cast<size_t>(k - 1)], diet::kListWidth); },
        current);
}

std::string searchFilesStamp(const std::filesystem::path& dir) {
    std::string stamp;
    for (const char* name :
         {diet::kIndexFileName, diet::kFoodFileName, diet::kUserFoodFileName,
          diet::kDescriptionsFileName}) {
        struct stat st {};
        if (::stat((dir / name).c_str(), &st) != 0) {
            stamp += "-;";
            continue;
        }
        stamp += std::to_string(st.st_dev) + "," + std::to_string(st.st_ino) + "," +
                 std::to_string(st.st_size) + "," + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec) + "," + std::to_string(st.st_ctim.tv_sec) +
                 "." + std::to_string(st.st_ctim.tv_nsec) + ";";
    }
    return stamp;
}

bool searchTableCurrent(const SearchTableCache& cache, const std::vector<int>& items,
                        const std::filesystem::path& dir) {
    return cache.table && cache.items == items && cache.files == searchFilesStamp(dir);
}

namespace {

// While a name is typed (not an item number), a part of the search table per letter: the first
// letter reads the files, each further letter does the next part of the build.
void buildPartOfTable(SearchTableCache& cache, const OpenFoodBase& base,
                      const std::filesystem::path& dir, const std::string& typed) {
    if (typed.empty() || static_cast<unsigned char>(typed[0]) < 'A') return;
    if (cache.building) {
        if (!cache.building->done()) cache.building->step();
        return;
    }
    if (searchTableCurrent(cache, base.index.items, dir)) return;
    cache.drop();
    cache.files = searchFilesStamp(dir);
    cache.items = base.index.items;
    cache.building.emplace(base.index, base.indexedBytes(), diet::descriptionsText(dir));
}

}  // namespace

std::optional<int> chooseFood(Session& session, const OpenFoodBase& base, const std::string& title,
                              SearchTableCache& cache) {
    Ui& ui = session.ui;
    const HelpScope help(ui,
                         {"dbedit-choose-food", "Choosing a Food",
                          withFieldKeys({{"Number", "The food of that item number"},
                                         {"Letters", "Foods by their first three letters or name"},
                                         {"Enter", "Take the entry; on an empty entry, back"},
                                         {"Esc", "Back to the editor's menu"}})});
    // A refusal as the food entry gives it: a beep and the message until a key is pressed.
    auto refuse = [&](const std::string& message) {
        ui.beep();
        messageScreen(ui, message);
    };
    while (true) {
        ui.clearScreen();
        ui.setBright();
        centredLine(ui, "Food Data Base Editor - " + title, 1);
        ui.setNormal();
        centredLine(ui, "Name the food by its item number, or by three letters or more", 5);
        centredLine(ui, "of its name.", 6);
        backUpHint(ui);
        FieldSpec field = fieldAfterPrompt(ui, "Food: ", 9, 10, 26);
        field.context = FieldContext::FoodEntry;  // commas separate the words of a name
        field.afterCharacter = [&](const std::string& text) {
            buildPartOfTable(cache, base, session.options.dataDir, text);
        };
        ui.showCursor(true);
        const FieldResult r = inputField(ui, field);
        ui.showCursor(false);
        if (r.escape || r.empty) return std::nullopt;
        const diet::FoodEntryText named = diet::readFoodEntryText(r.text, base.index);
        if (named.kind == diet::FoodEntryText::Kind::Item) {
            if (diet::findRecord(base.index, named.item) != 0) return named.item;
            refuse(diet::notInDataBaseMessage(named.item));
            continue;
        }
        if (named.kind != diet::FoodEntryText::Kind::Name) {  // categories are the food entry's
            ui.beep();
            continue;
        }
        if (!searchTableCurrent(cache, base.index.items, session.options.dataDir)) {
            if (cache.building && cache.items == base.index.items &&
                cache.files == searchFilesStamp(session.options.dataDir)) {
                cache.table = cache.building->finish();  // the parts the letters left
            } else {
                cache.drop();
                cache.files = searchFilesStamp(session.options.dataDir);
                cache.table =
                    diet::buildSearchTable(base.index, base.indexedBytes(),
                                           diet::descriptionsText(session.options.dataDir));
                cache.items = base.index.items;
            }
            cache.building.reset();
        }
        const diet::SearchTable& table = *cache.table;
        diet::SearchResults found = diet::searchFoods(table, named.text);
        if (found.count() == 0) {
            refuse(diet::nothingMatchesMessage(named.text));
            continue;
        }
        diet::FoodListKeys keys;
        keys.help = {"dbedit-list", "Foods Found", diet::pickListKeyRows()};
        keys.help.keys.push_back({"Enter", "Take the highlighted food"});
        keys.help.keys.push_back({"Esc", "Back to naming the food"});
        keys.takeHelp = {"Press " + kEnterSymbol + " to select the", "highlighted food."};
        // The search table holds every food's line, so a list found by name has its lines.
        auto chosen = diet::chooseFromFoodList(ui, found, table, session.area.tier2.portionNames,
                                               keys, [](diet::SearchResults&) {});
        if (chosen) return chosen->item;
    }
}

}  // namespace dietrix::dbedit
