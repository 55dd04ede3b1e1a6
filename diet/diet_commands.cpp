#include "diet/diet_commands.h"

#include <optional>

#include "common/help.h"
#include "common/input_field.h"
#include "diet/main_menu.h"

namespace dietrix::diet {

namespace {

// The rename screen of the diet and of the allowance set: the new name, or nothing on Esc.
std::optional<std::string> askNewName(Ui& ui, const std::string& title, const std::string& current,
                                      int width) {
    const HelpScope help(ui, {"rename", title,
                              withFieldKeys({{"Enter", "Take the new name"},
                                             {"Esc", "Back up; the name stays as it is"}})});
    titleBox(ui, title);
    ui.setNormal();
    centredLine(ui, "Current name: " + current, 12);
    backUpHint(ui);
    const std::string prompt = "Please enter new name: ";
    while (true) {
        FieldSpec field = fieldAfterPrompt(ui, prompt, 14, 16, width);
        FieldResult r = inputField(ui, field);
        if (r.escape) return std::nullopt;
        if (r.text.empty()) {  // Enter on an empty field, or a blank or "*" ending it
            ui.beep();
            continue;
        }
        return r.text;
    }
}

// The number to divide or multiply by; nothing on Esc.
std::optional<FieldResult> askFactor(Ui& ui, const std::string& verb) {
    const std::string prompt = "Please enter number to " + verb + " by: ";
    while (true) {
        blankRow(ui, 20);
        FieldSpec field = fieldAfterPrompt(ui, prompt, 20, 20, 4);
        field.limit = 10000;
        FieldResult r = inputField(ui, field);
        if (r.escape) return std::nullopt;
        if (r.text.empty() || r.value <= 0) {
            ui.beep();
            continue;
        }
        return r;
    }
}

}  // namespace

std::string entriesBasisName(EntriesBasis basis) {
    switch (basis) {
        case EntriesBasis::FoodFrequency:
            return "Food Frequency";
        case EntriesBasis::DietAnalysis:
            return "Diet Analysis";
        case EntriesBasis::NotChosen:
            break;
    }
    return "";
}

bool unsavedDietGuard(Ui& ui, const Diet& diet) {
    if (diet.count == 0 || diet.savedMark != 0) return true;
    statusLine(ui, "Current diet not saved: <Esc>=Back up    " + kEnterSymbol + "=Continue");
    const HelpScope help(ui, {"unsaved-diet",
                              "Current Diet Not Saved",
                              {{"Esc", "Back up; the diet stays"},
                               {"Enter", "Go on; the diet is given up"},
                               {"any other", "The same as Enter"}}});
    return !ui.readKey().isChar(keycode::Esc);
}

void averageOrExpandDiet(Session& session, DietState& state) {
    Ui& ui = session.ui;
    const HelpScope help(ui, {"average-expand", entryTitle(state.menus, 'I'),
                              withFieldKeys({{"1", "Average: divide the diet by a number"},
                                             {"2", "Expand: multiply it by a number"},
                                             {"Number", "Up to 10000, then Enter"},
                                             {"Esc", "Back up"}})});
    while (true) {
        titleBox(ui, entryTitle(state.menus, 'I'));
        ui.setBright();
        ui.printAt("1)  Average (Divide) Diet/Recipe", 11, 28);
        ui.printAt("2)  Expand (Multiply) Diet/Recipe", 13, 28);
        ui.setNormal();
        KeyRecord k = oneKeyPrompt(ui, 20);
        if (k.key.isChar(keycode::Esc)) return;
        if (!k.key.isChar('1') && !k.key.isChar('2')) {
            ui.beep();
            continue;
        }
        const bool divide = k.key.isChar('1');
        while (std::optional<FieldResult> n = askFactor(ui, divide ? "divide" : "multiply")) {
            const float factor =
                divide ? static_cast<float>(1.0 / n->value) : static_cast<float>(n->value);
            if (DietError e = multiplyDiet(state.diet, factor); e != DietError::None) {
                ui.beep();
                messageScreen(ui, dietErrorMessage(e));
                continue;  // the diet is as it was; the number again
            }
            state.diet.name = averagedDietName(state.diet.name, divide ? '/' : 'x', n->text);
            normaliseDietPortions(state.diet, state.units.tables);
            showDietTotals(state);
            return;
        }
        // Esc on the number: the choice again.
    }
}

bool askEntriesBasis(Session& session, DietState& state) {
    if (state.entriesBasis != EntriesBasis::NotChosen && state.diet.count >= 1) return true;
    Ui& ui = session.ui;
    titleBox(ui, entryTitle(state.menus, 'A'));
    ui.setNormal();
    ui.printAt("Entries based on:", 9, 18);
    ui.printAt("1)  " + entriesBasisName(EntriesBasis::FoodFrequency), 12, 33);
    ui.printAt("2)  " + entriesBasisName(EntriesBasis::DietAnalysis), 15, 33);
    const HelpScope help(ui, {"entries-basis",
                              "Entries Based On",
                              {{"1", "Entries based on food frequency"},
                               {"2", "Entries based on a diet analysis"},
                               {"Esc", "Back to the menu"}}});
    while (true) {
        KeyRecord k = oneKeyPrompt(ui, 21);
        if (k.key.isChar(keycode::Esc)) return false;
        if (k.key.isChar('1') || k.key.isChar('2')) {
            state.entriesBasis =
                k.key.isChar('1') ? EntriesBasis::FoodFrequency : EntriesBasis::DietAnalysis;
            return true;
        }
        ui.beep();
    }
}

void deleteCurrentDiet(Session& session, DietState& state) {
    if (!unsavedDietGuard(session.ui, state.diet)) return;
    clearDiet(state.diet);
    showDietTotals(state);
}

void renameDiet(Session& session, DietState& state) {
    if (auto name = askNewName(session.ui, entryTitle(state.menus, 'F'), state.diet.name, 19)) {
        state.diet.name = *name;
    }
}

void renameAllowanceSet(Session& session, DietState& state, const std::string& title) {
    if (auto name = askNewName(session.ui, title, state.allowances.title, kAllowanceTitleLength)) {
        state.allowances.title = *name;
    }
}

}  // namespace dietrix::diet
