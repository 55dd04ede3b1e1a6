#include "diet/stored_diet_screens.h"

#include <algorithm>
#include <optional>

#include "common/commands.h"
#include "common/help.h"
#include "common/input_field.h"
#include "diet/client_link.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_file.h"
#include "diet/diet_commands.h"
#include "diet/main_menu.h"

namespace dietrix::diet {

namespace {

constexpr int kListTop = 7;    // first row of the list
constexpr int kListRows = 15;  // rows 7-21
constexpr std::string_view kMealLetters = "BMLADE";

std::string kindWord(StoredKind kind) {
    return kind == StoredKind::Diet ? "diet" : "recipe";
}

// "MM-DD-YYYY" of a saved time "YYYY-MM-DDTHH:MM:SS".
std::string savedDate(const std::string& savedAt) {
    if (savedAt.size() < 10) return "";
    return savedAt.substr(5, 2) + "-" + savedAt.substr(8, 2) + "-" + savedAt.substr(0, 4);
}

std::string cut(std::string_view text, size_t width) {
    return padRight(text.substr(0, std::min(text.size(), width)), static_cast<int>(width));
}

// A question answered with Y or N on row 25; Esc counts as N.
bool askYesNo(Ui& ui, const std::string& question) {
    statusLine(ui, question);
    while (true) {
        Key k = ui.readKey();
        if (k.isChar('Y') || k.isChar('y')) return true;
        if (k.isChar('N') || k.isChar('n') || k.isChar(keycode::Esc)) return false;
        ui.beep();
    }
}

// A whole number of servings 1-99 on `row`; nothing on Esc.
std::optional<int> askServingsMade(Ui& ui, int row) {
    const std::string prompt = "Servings the recipe makes: ";
    while (true) {
        blankRow(ui, row);
        FieldSpec field = fieldAfterPrompt(ui, prompt, row, 20, 2);
        field.limit = kRecipeServingsMax;
        FieldResult r = inputField(ui, field);
        if (r.escape) return std::nullopt;
        const bool whole = !r.text.empty() && std::all_of(r.text.begin(), r.text.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!whole || r.value < 1 || r.value > kRecipeServingsMax) {
            ui.beep();
            continue;
        }
        return static_cast<int>(r.value);
    }
}

// The lines of a screen that lists what changed in the food data base since a save.
void showNotes(Ui& ui, const std::string& name, const std::vector<std::string>& notes) {
    const HelpScope help(ui, {"changed-foods", "Foods That Changed", {{"any key", "Go on"}}});
    titleBox(ui, "Foods of " + name + " that changed");
    ui.setNormal();
    int row = 5;
    for (const std::string& note : notes) {
        if (row > 21) break;
        ui.printAt(note.substr(0, 78), row++, 2);
    }
    ui.printAt("The stored file is not changed.", 23, 2);
    statusLine(ui, "Press " + kEnterSymbol + " to continue");
    ui.readKey();
}

// The list of stored files to choose from: all of them, or the readable recipes only.
struct StoredList {
    std::vector<StoredDietEntry> entries;
    int selected = 0;
    int top = 0;
};

// The diets of the linked client come first, newest first among them.
StoredList readList(const std::filesystem::path& dataDir, bool recipesOnly,
                    const ClientLink& client = {}) {
    StoredList list;
    for (StoredDietEntry& e : listStoredDiets(dataDir)) {
        if (recipesOnly && !(e.readable && e.diet.kind == StoredKind::Recipe)) continue;
        list.entries.push_back(std::move(e));
    }
    if (client.linked()) {
        std::stable_partition(
            list.entries.begin(), list.entries.end(),
            [&](const StoredDietEntry& e) { return e.readable && e.diet.client == client; });
    }
    return list;
}

std::string entryName(const StoredDietEntry& e) {
    return e.readable ? e.diet.name : e.file.stem().string();
}

std::string entryLine(const StoredDietEntry& e) {
    std::string line = " " + cut(entryName(e), 24) + "  ";
    if (!e.readable) return padRight(line + "(cannot be read)", 78);
    line += e.diet.kind == StoredKind::Diet ? "D" : "R";
    line += "   " + rightJustify(std::to_string(e.diet.foods.size()), 3) + "   ";
    line += savedDate(e.diet.savedAt) + "  ";
    // A diet for a client shows the client in place of its allowance set.
    const ClientLink& c = e.diet.client;
    line += c.linked() ? cut("#" + std::to_string(c.number) + " " + c.name.substr(0, 12), 30)
                       : cut(e.diet.allowances.title, 30);
    return padRight(line, 78);
}

void drawList(Ui& ui, const std::string& title, const StoredList& list) {
    titleBox(ui, title);
    ui.setBright();
    ui.printAt(" Name                      Kind Foods  Saved       Allowances or client", 5, 2);
    ui.setNormal();
    for (int r = 0; r < kListRows; ++r) {
        const int k = list.top + r;
        if (k >= static_cast<int>(list.entries.size())) break;
        ui.printAt(entryLine(list.entries[k]), kListTop + r, 2,
                   k == list.selected ? kReverseAttribute : ui.normalAttribute());
    }
    ui.printAt("Scroll [\x18\x19]  PgUp/PgDn  " + kEnterSymbol + "=Load  Del=Delete", 23, 2);
    backUpHint(ui);
    ui.showCursor(false);
}

void moveSelection(StoredList& list, int by) {
    const int n = static_cast<int>(list.entries.size());
    list.selected = std::clamp(list.selected + by, 0, std::max(0, n - 1));
    if (list.selected < list.top) list.top = list.selected;
    if (list.selected >= list.top + kListRows) list.top = list.selected - kListRows + 1;
}

enum class ListKey { Up, Down, PageUp, PageDown, First, Last, Load, Delete, Back };

// The keys of the list of stored diets.
const CommandTable<ListKey>& listKeys() {
    static const CommandTable<ListKey> table = {
        {{Key::ext(scan::Up)}, "Highlight the one above", ListKey::Up},
        {{Key::ext(scan::Down)}, "Highlight the one below", ListKey::Down},
        {{Key::ext(scan::PgUp)}, "A page up", ListKey::PageUp},
        {{Key::ext(scan::PgDn)}, "A page down", ListKey::PageDown},
        {{Key::ext(scan::Home)}, "The newest", ListKey::First},
        {{Key::ext(scan::End)}, "The oldest", ListKey::Last},
        {{Key::ch(keycode::Enter)}, "Load the highlighted one", ListKey::Load},
        {{Key::ext(scan::Del)}, "Delete the highlighted one (asks first)", ListKey::Delete},
        {{Key::ch(keycode::Esc)}, "Back to the main menu", ListKey::Back},
    };
    return table;
}

// Runs the list until Enter picks a readable entry (its index) or Esc (nothing). Del deletes.
std::optional<int> chooseStored(Session& session, const std::string& title, StoredList& list,
                                bool recipesOnly, const ClientLink& client) {
    Ui& ui = session.ui;
    const HelpScope help(
        ui, {recipesOnly ? "stored-recipes" : "stored-diets", title, keyRows(listKeys())});
    const int all = static_cast<int>(list.entries.size());
    while (true) {
        if (list.entries.empty()) {
            messageScreen(ui, recipesOnly ? "No recipes are stored." : "No diets are stored.");
            return std::nullopt;
        }
        drawList(ui, title, list);
        const Command<ListKey>* command = findCommand(listKeys(), ui.readKey());
        if (command == nullptr) {
            ui.beep();
            continue;
        }
        switch (command->action) {
            case ListKey::Back:
                return std::nullopt;
            case ListKey::Up:
                moveSelection(list, -1);
                break;
            case ListKey::Down:
                moveSelection(list, 1);
                break;
            case ListKey::PageUp:
                moveSelection(list, -kListRows);
                break;
            case ListKey::PageDown:
                moveSelection(list, kListRows);
                break;
            case ListKey::First:
                moveSelection(list, -all - 1);
                break;
            case ListKey::Last:
                moveSelection(list, static_cast<int>(list.entries.size()));
                break;
            case ListKey::Load: {
                const StoredDietEntry& e = list.entries[list.selected];
                if (e.readable) return list.selected;
                messageScreen(ui, ("Cannot load " + e.reason).substr(0, 78));
                break;
            }
            case ListKey::Delete: {
                const StoredDietEntry& e = list.entries[list.selected];
                if (!askYesNo(ui, "Delete the stored " + entryName(e) + "? (Y/N)")) break;
                try {
                    deleteStoredDiet(e.file);
                } catch (const std::exception& err) {
                    messageScreen(ui, std::string(err.what()).substr(0, 78));
                }
                const int keep = list.selected;
                list = readList(session.options.dataDir, recipesOnly, client);
                list.selected = keep;
                moveSelection(list, 0);
                break;
            }
        }
    }
}

// The stored diet of a list entry read again (it may have changed since the list was read);
// nothing, after a message, when it cannot be used now.
std::optional<StoredDiet> readChosen(Ui& ui, const StoredDietEntry& e) {
    try {
        return readStoredDiet(e.file);
    } catch (const StoredDietError& err) {
        messageScreen(ui, ("Cannot load " + std::string(err.what())).substr(0, 78));
        return std::nullopt;
    }
}

// A stored diet of more foods than the diet holds is not loaded: a message says so.
bool tooManyFoods(Ui& ui, const StoredDiet& stored, int capacity) {
    if (stored.foods.size() <= static_cast<size_t>(capacity)) return false;
    messageScreen(ui, (stored.name + " holds " + std::to_string(stored.foods.size()) +
                       " foods, the diet at most " + std::to_string(capacity) + ": not loaded.")
                          .substr(0, 78));
    return true;
}

RebuiltDiet rebuild(Session& session, const DietState& state, const StoredDiet& stored) {
    return rebuildDiet(stored, session.options.dataDir, state.foods,
                       session.area.tier2.portionNames, state.units.tables);
}

// "Servings of NAME to add: " (1 by default) and the meal code; nothing on Esc.
struct RecipeRequest {
    float servings = 1;
    int mealCode = kNoMealCode;
};

std::optional<RecipeRequest> askRecipeRequest(Ui& ui, const std::string& title,
                                              const StoredDiet& recipe) {
    const HelpScope help(ui, {"recipe-servings", title,
                              withFieldKeys({{"Number", "Servings to add (1 to 99), then Enter"},
                                             {"B M L A D E", "The meal of the foods added"},
                                             {"Enter", "No meal"},
                                             {"Esc", "Back to the list"}})});
    titleBox(ui, title);
    ui.setNormal();
    centredLine(ui,
                recipe.name + " makes " + std::to_string(recipe.servings) + " serving" +
                    (recipe.servings > 1 ? "s" : "") + ", " + std::to_string(recipe.foods.size()) +
                    " food" + (recipe.foods.size() == 1 ? "" : "s"),
                8);
    backUpHint(ui);
    RecipeRequest req;
    const std::string prompt = "Servings of " + recipe.name.substr(0, 24) + " to add: ";
    while (true) {
        blankRow(ui, 12);
        FieldSpec field = fieldAfterPrompt(ui, prompt, 12, centredColumn(prompt + "12345"), 5);
        field.initial = "1";
        field.limit = kRecipeServingsMax;
        FieldResult r = inputField(ui, field);
        if (r.escape) return std::nullopt;
        if (r.text.empty() || !(r.value > 0)) {
            ui.beep();
            continue;
        }
        req.servings = static_cast<float>(r.value);
        break;
    }
    const std::string mealPrompt = "Meal code (B, M, L, A, D, E; " + kEnterSymbol + " for none): ";
    ui.printAt(mealPrompt, 14, centredColumn(mealPrompt), ui.brightAttribute());
    ui.setNormal();
    while (true) {
        Key k = ui.readKey();
        if (k.isChar(keycode::Esc)) return std::nullopt;
        if (k.isChar(keycode::Enter) || k.isChar(' ')) return req;
        const uint8_t c = upper(k.code);
        if (!k.extended() && kMealLetters.find(static_cast<char>(c)) != std::string_view::npos) {
            req.mealCode = c;
            return req;
        }
        ui.beep();
    }
}

}  // namespace

void saveDietScreen(Session& session, DietState& state) {
    Ui& ui = session.ui;
    if (state.diet.count == 0) {
        messageScreen(ui, "The diet holds no foods: there is nothing to save.");
        return;
    }
    const HelpScope help(ui,
                         {"save-diet", entryTitle(state.menus, 'E'),
                          withFieldKeys({{"Enter", "Keep the name shown, or take the one typed"},
                                         {"D", "Save as a diet (Enter does too)"},
                                         {"R", "Save as a recipe, then give its servings"},
                                         {"Y/N", "Replace a stored one of the same name, or not"},
                                         {"Esc", "Back up; nothing is saved"}})});
    titleBox(ui, entryTitle(state.menus, 'E'));
    ui.setNormal();
    backUpHint(ui);
    std::string name;
    while (true) {
        FieldSpec field = fieldAfterPrompt(ui, "Name of the diet: ", 8, 16, kStoredNameLength);
        field.initial = state.diet.name.substr(0, kStoredNameLength);
        field.typingReplacesInitial = true;
        FieldResult r = inputField(ui, field);
        if (r.escape) return;
        if (r.text.empty()) {
            ui.beep();
            continue;
        }
        name = r.text;
        break;
    }
    ui.printAt("Save as D)iet or R)ecipe? ", 10, 16, ui.brightAttribute());
    ui.setNormal();
    StoredKind kind = StoredKind::Diet;
    while (true) {
        Key k = ui.readKey();
        if (k.isChar(keycode::Esc)) return;
        if (k.isChar(keycode::Enter) || k.isChar('D') || k.isChar('d')) break;
        if (k.isChar('R') || k.isChar('r')) {
            kind = StoredKind::Recipe;
            break;
        }
        ui.beep();
    }
    ui.printAt(kind == StoredKind::Diet ? "Diet" : "Recipe", 10, 42);
    int servings = 1;
    if (kind == StoredKind::Recipe) {
        std::optional<int> n = askServingsMade(ui, 12);
        if (!n) return;
        servings = *n;
    }
    const std::filesystem::path& dataDir = session.options.dataDir;
    StoredDietFile file;
    try {
        file = storedDietFile(dataDir, name);
    } catch (const std::exception& err) {
        messageScreen(ui, ("Not saved: " + std::string(err.what())).substr(0, 78));
        return;
    }
    if (file.exists && !askYesNo(ui, "Replace the stored " + name + "? (Y/N)")) return;
    StoredDiet stored = storedDietFromState(state, kind, servings, savedAtText(session.today()));
    stored.name = name;
    try {
        writeStoredDiet(file.path, stored, storedDietFileMode(dataDir));
    } catch (const std::exception& err) {
        // The diet stays as it was, unsaved.
        messageScreen(ui, ("Not saved: " + std::string(err.what())).substr(0, 78));
        return;
    }
    state.diet.name = name;
    markSaved(state);
    titleBox(ui, entryTitle(state.menus, 'E'));
    ui.setNormal();
    centredLine(ui, name + " is saved as a " + kindWord(kind) + ".", 11);
    centredLine(ui, "File: " + std::string(kStoredDietFolder) + "/" + file.path.filename().string(),
                13);
    statusLine(ui, "Press " + kEnterSymbol + " to continue");
    ui.showCursor(false);
    ui.readKey();
}

void loadDietScreen(Session& session, DietState& state) {
    Ui& ui = session.ui;
    if (!unsavedDietGuard(ui, state.diet)) return;
    StoredList list = readList(session.options.dataDir, false, state.client);
    while (true) {
        std::optional<int> chosen =
            chooseStored(session, entryTitle(state.menus, 'B'), list, false, state.client);
        if (!chosen) return;
        std::optional<StoredDiet> stored = readChosen(ui, list.entries[*chosen]);
        if (!stored) continue;
        if (tooManyFoods(ui, *stored, state.settings.dietCapacity)) continue;
        // A diet belongs to its client only while the client file still holds that client.
        if (std::optional<std::string> why =
                staleLinkReason(stored->client, session.options.dataDir)) {
            messageScreen(ui,
                          (stored->name + ": " + *why + "; loaded for no client.").substr(0, 78));
            stored->client = ClientLink{};
        }
        RebuiltDiet rebuilt = rebuild(session, state, *stored);
        std::vector<std::string> notes = rebuilt.notes;
        takeStoredDiet(state, *stored, std::move(rebuilt));
        if (!notes.empty()) showNotes(ui, stored->name, notes);
        return;
    }
}

void loadRecipeScreen(Session& session, DietState& state) {
    Ui& ui = session.ui;
    const std::string& title = entryTitle(state.menus, 'D');
    StoredList list = readList(session.options.dataDir, true, state.client);
    while (true) {
        std::optional<int> chosen = chooseStored(session, title, list, true, state.client);
        if (!chosen) return;
        std::optional<StoredDiet> recipe = readChosen(ui, list.entries[*chosen]);
        if (!recipe) continue;
        const bool otherBasis = state.diet.count > 0 && recipe->basis != state.entriesBasis &&
                                recipe->basis != EntriesBasis::NotChosen;
        if (otherBasis) {
            messageScreen(ui, recipe->name + " is entered as " + entriesBasisName(recipe->basis) +
                                  ", the diet as " + entriesBasisName(state.entriesBasis) +
                                  ": nothing added.");
            continue;
        }
        std::optional<RecipeRequest> req = askRecipeRequest(ui, title, *recipe);
        if (!req) continue;
        RebuiltDiet rebuilt = rebuild(session, state, *recipe);
        const float factor =
            static_cast<float>(static_cast<double>(req->servings) / recipe->servings);
        const RecipeAdded added = addRecipe(state.diet, rebuilt.diet, factor, req->mealCode,
                                            state.units.tables, state.settings.dietCapacity);
        if (added.notFitting > 0) {
            const int over = added.notFitting;
            messageScreen(ui, std::to_string(over) + (over == 1 ? " food" : " foods") + " of " +
                                  recipe->name + " would not fit in the diet (at most " +
                                  std::to_string(state.settings.dietCapacity) +
                                  "): nothing added.");
            continue;
        }
        if (added.error != DietError::None) {
            messageScreen(ui, std::string(dietErrorMessage(added.error)) + " Nothing added.");
            continue;
        }
        if (state.entriesBasis == EntriesBasis::NotChosen) state.entriesBasis = recipe->basis;
        showDietTotals(state);
        if (!rebuilt.notes.empty()) showNotes(ui, recipe->name, rebuilt.notes);
        return;
    }
}

namespace {

enum class MarkKey { Up, Down, PageUp, PageDown, First, Last, Mark, Combine, Back };

// The keys of the marking form of Combine Days.
const CommandTable<MarkKey>& markKeys() {
    static const CommandTable<MarkKey> table = {
        {{Key::ext(scan::Up)}, "Highlight the one above", MarkKey::Up},
        {{Key::ext(scan::Down)}, "Highlight the one below", MarkKey::Down},
        {{Key::ext(scan::PgUp)}, "A page up", MarkKey::PageUp},
        {{Key::ext(scan::PgDn)}, "A page down", MarkKey::PageDown},
        {{Key::ext(scan::Home)}, "The newest", MarkKey::First},
        {{Key::ext(scan::End)}, "The oldest", MarkKey::Last},
        {{Key::ch(' ')}, "Mark or unmark the highlighted day", MarkKey::Mark},
        {{Key::ch(keycode::Enter)}, "Combine the marked days (two or more)", MarkKey::Combine},
        {{Key::ch(keycode::Esc)}, "Back to the main menu", MarkKey::Back},
    };
    return table;
}

constexpr char kMarkSign = static_cast<char>(251);  // a check mark

void drawMarking(Ui& ui, const std::string& title, const StoredList& list,
                 const std::vector<int>& marked) {
    titleBox(ui, title);
    ui.setBright();
    ui.printAt(" Name                      Kind Foods  Saved       Allowances or client", 5, 2);
    ui.setNormal();
    for (int r = 0; r < kListRows; ++r) {
        const int k = list.top + r;
        if (k >= static_cast<int>(list.entries.size())) break;
        std::string line = entryLine(list.entries[k]);
        auto at = std::find(marked.begin(), marked.end(), k);
        if (at != marked.end()) {
            line[0] = kMarkSign;
        }
        ui.printAt(line, kListTop + r, 2,
                   k == list.selected ? kReverseAttribute : ui.normalAttribute());
    }
    ui.printAt("Scroll [\x18\x19]  Space=Mark  " + kEnterSymbol + "=Combine  " +
                   std::to_string(marked.size()) + " marked",
               23, 2);
    backUpHint(ui);
    ui.showCursor(false);
}

// The marked days read again, in the order they were marked; nothing, after a message, when
// one cannot be used or they cannot be one diet.
std::optional<std::vector<StoredDiet>> readMarked(Ui& ui, const StoredList& list,
                                                  const std::vector<int>& marked, int capacity) {
    std::vector<StoredDiet> days;
    size_t foods = 0;
    for (int k : marked) {
        std::optional<StoredDiet> d = readChosen(ui, list.entries[static_cast<size_t>(k)]);
        if (!d) return std::nullopt;
        if (!days.empty() && d->basis != days.front().basis) {
            messageScreen(ui, (d->name + " is entered as " + entriesBasisName(d->basis) + ", " +
                               days.front().name + " as " + entriesBasisName(days.front().basis) +
                               ": not combined.")
                                  .substr(0, 78));
            return std::nullopt;
        }
        foods += d->foods.size();
        days.push_back(std::move(*d));
    }
    if (foods > static_cast<size_t>(capacity)) {
        messageScreen(ui, "The days hold " + std::to_string(foods) + " foods, a diet at most " +
                              std::to_string(capacity) + ": not combined.");
        return std::nullopt;
    }
    return days;
}

}  // namespace

void combineDaysScreen(Session& session, DietState& state) {
    Ui& ui = session.ui;
    if (!unsavedDietGuard(ui, state.diet)) return;
    const std::string& title = entryTitle(state.menus, 'U');
    StoredList list = readList(session.options.dataDir, false, state.client);
    std::erase_if(list.entries, [](const StoredDietEntry& e) {
        return !e.readable || e.diet.kind != StoredKind::Diet;
    });
    if (list.entries.size() < 2) {
        messageScreen(ui, "Combining needs two stored diets or more.");
        return;
    }
    const HelpScope help(ui, {"combine-days", title, keyRows(markKeys())});
    std::vector<int> marked;  // in the order marked; the first names the result
    const int all = static_cast<int>(list.entries.size());
    while (true) {
        drawMarking(ui, title, list, marked);
        const Command<MarkKey>* command = findCommand(markKeys(), ui.readKey());
        if (command == nullptr) {
            ui.beep();
            continue;
        }
        switch (command->action) {
            case MarkKey::Back:
                return;
            case MarkKey::Up:
                moveSelection(list, -1);
                break;
            case MarkKey::Down:
                moveSelection(list, 1);
                break;
            case MarkKey::PageUp:
                moveSelection(list, -kListRows);
                break;
            case MarkKey::PageDown:
                moveSelection(list, kListRows);
                break;
            case MarkKey::First:
                moveSelection(list, -all - 1);
                break;
            case MarkKey::Last:
                moveSelection(list, all);
                break;
            case MarkKey::Mark: {
                auto at = std::find(marked.begin(), marked.end(), list.selected);
                if (at == marked.end()) {
                    marked.push_back(list.selected);
                } else {
                    marked.erase(at);
                }
                moveSelection(list, 1);
                break;
            }
            case MarkKey::Combine: {
                if (marked.size() < 2) {
                    messageScreen(
                        ui, "Mark two days or more with Space, then press " + kEnterSymbol + ".");
                    break;
                }
                std::optional<std::vector<StoredDiet>> days =
                    readMarked(ui, list, marked, state.settings.dietCapacity);
                if (!days) break;
                StoredDiet combined = combineStoredDays(*days);
                if (std::optional<std::string> why =
                        staleLinkReason(combined.client, session.options.dataDir)) {
                    messageScreen(
                        ui,
                        (combined.name + ": " + *why + "; combined for no client.").substr(0, 78));
                    combined.client = ClientLink{};
                }
                RebuiltDiet rebuilt = rebuild(session, state, combined);
                std::vector<std::string> notes = rebuilt.notes;
                takeStoredDiet(state, combined, std::move(rebuilt));
                // The average is a new diet: it is not stored anywhere yet.
                state.diet.savedMark = 0;
                state.savedSnapshot.reset();
                if (!notes.empty()) showNotes(ui, combined.name, notes);
                return;
            }
        }
    }
}

}  // namespace dietrix::diet
