#include "dbedit/dbedit_program.h"

#include "common/commands.h"
#include "common/errors.h"
#include "common/handovers.h"
#include "common/help.h"
#include "common/ui.h"
#include "dbedit/allowance_sets_screen.h"
#include "dbedit/choice_list.h"
#include "dbedit/food_base.h"
#include "dbedit/food_form.h"
#include "dbedit/foods_lock.h"
#include "dbedit/from_recipe.h"
#include "diet/data/categories.h"
#include "diet/data/stored_diet.h"

namespace dietrix::dbedit {

namespace {

// What the editor keeps from one command to the next.
struct EditorState {
    SearchTableCache search;
};

using EditorAction = void (*)(Session&, EditorState&);

void showMessage(Ui& ui, const std::string& text) {
    messageScreen(ui, text.substr(0, 78));
}

std::string foodLabel(int item, const diet::FoodRecord& record) {
    return "item " + std::to_string(item) + " " + trimRight(record.name);
}

// Stores `draft` in the base as it is on disk now: as a new food, or in place of the food that had
// item `ownItem`. "" when stored, else what went wrong (the files are then unchanged).
std::string storeFood(const std::filesystem::path& dir, const FoodDraft& draft, int ownItem,
                      EditorState& state) {
    try {
        FoodBase base = readFoodBase(dir);
        std::string problem = draftProblem(draft, base.index, ownItem);
        if (!problem.empty()) return problem;
        const int record = ownItem > 0 ? diet::findRecord(base.index, ownItem) : 0;
        if (ownItem > 0 && record == 0) return "Item " + std::to_string(ownItem) + " is gone.";
        if (record > 0) {
            replaceFood(base, record, draft.item, draft.record);
        } else {
            addFood(base, draft.item, draft.record);
        }
        if (ownItem > 0) {
            commitFoodBase(dir, std::move(base), Renumbering{ownItem, draft.item});
        } else {
            commitFoodBase(dir, std::move(base), std::nullopt, draft.item);
        }
        // The search table is of the old base. Freeing its thousands of strings is work of a
        // millisecond or more: it is done here, on the key that saves and waits for the disk
        // anyway, rather than on a later key.
        state.search.drop();
        return "";
    } catch (const FileWriteError& e) {
        return std::string("Not saved: ") + e.what();
    } catch (const DataFileError& e) {
        return std::string("Not saved: ") + e.what();
    }
}

void addAFood(Session& session, EditorState& state) {
    const auto& dir = session.options.dataDir;
    OpenFoodBase base = openFoodBase(dir);
    base.file.reset();  // see changeAFood
    const int item = lowestFreeItem(base.index);
    if (item == 0) return showMessage(session.ui, "Every item number from 1 to 9999 is taken.");
    FoodFormSetup setup;
    setup.title = "Add a Food";
    setup.index = &base.index;
    setup.save = [&](const FoodDraft& d) { return storeFood(dir, d, 0, state); };
    FoodDraft draft = blankFood(item);
    if (runFoodForm(session, draft, setup)) showMessage(session.ui, "The food is saved.");
}

void changeAFood(Session& session, EditorState& state) {
    const auto& dir = session.options.dataDir;
    OpenFoodBase base = openFoodBase(dir);
    auto item = chooseFood(session, base, "Change a Food", state.search);
    if (!item) return;
    FoodDraft draft;
    draft.item = *item;
    draft.record = base.record(diet::findRecord(base.index, *item));
    // Closed before the save: the last close of a food file that a commit has replaced frees it
    // in the file system, work that belongs to the commit's key rather than to the next one.
    base.file.reset();
    FoodFormSetup setup;
    setup.title = "Change a Food";
    setup.index = &base.index;
    setup.ownItem = *item;
    setup.save = [&](const FoodDraft& d) { return storeFood(dir, d, *item, state); };
    if (runFoodForm(session, draft, setup)) showMessage(session.ui, "The food is saved.");
}

void deleteAFood(Session& session, EditorState& state) {
    const auto& dir = session.options.dataDir;
    Ui& ui = session.ui;
    OpenFoodBase open = openFoodBase(dir);
    auto item = chooseFood(session, open, "Delete a Food", state.search);
    if (!item) return;
    const int record = diet::findRecord(open.index, *item);
    const diet::FoodRecord food = open.record(record);
    const std::string question =
        "Delete item " + std::to_string(*item) + " " + trimRight(food.name) + "? (Y/N)";
    blankRow(ui, 23);
    ui.setBright();
    centredLine(ui, question, 23);
    ui.setNormal();
    const HelpScope help(
        ui,
        {"dbedit-delete", "Delete a Food", {{"Y", "Delete the food"}, {"N or Esc", "Keep it"}}});
    Key k = ui.readKey();
    if (k.extended() || upper(k.code) != 'Y') return;
    const std::string label = foodLabel(*item, food);
    try {
        // The index shown and its user food file, from the files opened with it.
        FoodBase base = editableFoodBase(open);
        open.file.reset();  // see changeAFood
        removeFood(base, record);
        commitFoodBase(dir, std::move(base), Renumbering{*item, 0});
        state.search.drop();  // as in storeFood
    } catch (const FileWriteError& e) {
        return showMessage(ui, std::string("Not deleted: ") + e.what());
    } catch (const DataFileError& e) {
        return showMessage(ui, std::string("Not deleted: ") + e.what());
    }
    showMessage(ui, "Deleted " + label + ".");
}

void foodFromARecipe(Session& session, EditorState& state) {
    const auto& dir = session.options.dataDir;
    Ui& ui = session.ui;
    std::vector<diet::StoredDietEntry> recipes;
    for (auto& e : diet::listStoredDiets(dir)) {
        if (e.readable && e.diet.kind == diet::StoredKind::Recipe) recipes.push_back(std::move(e));
    }
    if (recipes.empty()) return showMessage(ui, "There is no stored recipe.");
    std::vector<std::string> lines;
    for (const auto& r : recipes) {
        lines.push_back(padRight(r.diet.name, diet::kStoredNameLength) + " " +
                        rightJustify(std::to_string(r.diet.servings), 2) + " servings");
    }
    titleBox(ui, "New Food from a Stored Recipe");
    auto chosen = chooseFromList(ui, "Stored Recipes", lines, 0);
    if (!chosen) return;
    const diet::StoredDiet& stored = recipes[static_cast<size_t>(*chosen)].diet;
    diet::FoodDataBase foods = recipeFoodBase(dir, stored);
    diet::RebuiltDiet rebuilt =
        diet::rebuildDiet(stored, dir, foods, session.area.tier2.portionNames);
    foods.foodFile.reset();  // see changeAFood
    if (rebuilt.diet.count < static_cast<int>(stored.foods.size())) {
        // A recipe without one of its foods has no whole totals to divide.
        return showMessage(ui, (rebuilt.notes.empty() ? std::string("A food of the recipe is gone.")
                                                      : rebuilt.notes.front()));
    }
    const int item = lowestFreeItem(foods.index);
    if (item == 0) return showMessage(ui, "Every item number from 1 to 9999 is taken.");
    std::string name = stored.name;
    upperCase(name);
    FoodDraft draft =
        foodFromRecipe(rebuilt.diet, stored.servings, name, item, recipeSource(session.area.tier2));
    FoodFormSetup setup;
    setup.title = "Food from a Recipe";
    setup.index = &foods.index;
    setup.startsChanged = true;
    setup.save = [&](const FoodDraft& d) { return storeFood(dir, d, 0, state); };
    if (runFoodForm(session, draft, setup)) showMessage(ui, "The food is saved.");
}

const CommandTable<EditorAction>& editorCommands() {
    static const CommandTable<EditorAction> table = {
        {{Key::ch('A')}, "Add a food", addAFood},
        {{Key::ch('C')}, "Change a food", changeAFood},
        {{Key::ch('D')}, "Delete a food", deleteAFood},
        {{Key::ch('R')}, "New food from a stored recipe", foodFromARecipe},
        {{Key::ch('S')}, "Allowance sets", [](Session& s, EditorState&) { runAllowanceSets(s); }},
        {{Key::ch(keycode::Esc)}, "Back to the selection menu", nullptr},
    };
    return table;
}

void drawMenu(Ui& ui) {
    titleBox(ui, "Food Data Base Editor");
    ui.setNormal();
    int row = 7;
    for (const auto& command : editorCommands()) {
        if (command.action == nullptr) continue;
        ui.printAt(keyNames(command.keys) + ")  " + command.label, row, 28);
        row += 2;
    }
    backUpHint(ui);
    ui.moveCursor(24, 79);
    ui.showCursor(false);
}

}  // namespace

std::string runDataBaseEditor(Session& session) {
    Ui& ui = session.ui;
    ui.setNormal();
    FoodsLock lock(session.options.dataDir);
    if (!lock.taken()) {
        showMessage(ui, foodsInUseMessage(lock.holder()));
        return program::Launcher;
    }
    const HelpScope help(ui, {"dbedit-menu", "Food Data Base Editor", keyRows(editorCommands())});
    EditorState state;
    while (true) {
        drawMenu(ui);
        const auto* command = findCommand(editorCommands(), ui.readKey());
        if (command == nullptr) {
            ui.beep();
            continue;
        }
        if (command->action == nullptr) return program::Launcher;
        command->action(session, state);
    }
}

}  // namespace dietrix::dbedit
