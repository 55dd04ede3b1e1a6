#include "diet/diet_program.h"

#include <algorithm>
#include <optional>

#include "diet/diet_commands.h"
#include "diet/diet_screens.h"
#include "diet/main_menu.h"
#include "diet/menus_file.h"

namespace dietrix::diet {

namespace {

// What a menu key leads to.
struct Choice {
    enum Kind { Redraw, Leave, Letter } kind = Redraw;
    char letter = 0;
    bool ctrl = false;  // Esc with Ctrl held: end the suite
};

int handOverCode(char letter) {
    switch (letter) {
        case 'B':
            return request::LoadDiet;
        case 'D':
            return request::LoadRecipe;
        case 'E':
            return request::SaveDiet;
        case 'J':
        case 'K':
        case 'L':
            return request::SortByNutrient;
        case 'M':
        case 'N':
        case 'O':
            return request::TabularAnalysis;
        case 'R':
            return request::Editor;
        default:
            return 0;
    }
}

// Whether the letter's function is built; the others beep.
bool letterAvailable(const DietScreens& screens, char letter) {
    switch (letter) {
        case 'A':
            return static_cast<bool>(screens.foodEntry);
        case 'G':
            return screens.foodEntry && screens.graphicAnalysis;
        case 'H':
            return static_cast<bool>(screens.graphicAnalysis);
        case 'P':
            return static_cast<bool>(screens.allowanceSelection);
        case 'S':
            return false;
        default:
            return letter >= 'A' && letter <= 'Z';
    }
}

// Reads keys until one the menu on the screen takes.
Choice readMenuKey(Ui& ui, DietState& state, const DietScreens& screens) {
    while (true) {
        ui.showCursor(false);
        Key key = ui.readKey();
        if (key.isChar(keycode::Esc)) {
            Choice c{Choice::Leave};
            c.ctrl = key.ctrl || ui.ctrlHeld();
            return c;
        }
        if (key.isChar(keycode::Enter)) {
            state.menuFlag = state.menuFlag == MenuFlag::Main ? MenuFlag::Expanded : MenuFlag::Main;
            return Choice{Choice::Redraw};
        }
        char letter = 0;
        if (!key.extended()) {
            if (state.menuFlag == MenuFlag::Main) {
                if (key.code >= '1' && key.code <= '9') letter = kMainMenuLetters[key.code - '1'];
            } else {
                uint8_t c = upper(key.code);
                if (c >= 'A' && c <= 'Z') letter = static_cast<char>(c);
            }
        }
        if (letter != 0 && letterAvailable(screens, letter)) return Choice{Choice::Letter, letter};
        ui.beep();
    }
}

// Sets the request code and the target of a hand-over; returns the target.
std::string handOver(DietState& state, int code) {
    state.requestCode = code;
    state.handOverTo = code == request::Launcher ? program::Launcher
                       : code == request::Editor ? program::Editor
                                                 : program::Sort;
    return state.handOverTo;
}

void lookAtOneFood(Session& session, DietState& state, const DietScreens& screens) {
    if (state.entriesBasis == EntriesBasis::NotChosen)
        state.entriesBasis = EntriesBasis::DietAnalysis;
    screens.foodEntry(session, state, screens, FoodEntryMode::LookAt, 0);
}

void graphicAnalysisOfDiet(Session& session, DietState& state, const DietScreens& screens) {
    if (state.entriesBasis == EntriesBasis::NotChosen)
        state.entriesBasis = EntriesBasis::DietAnalysis;
    screens.graphicAnalysis(session, state, screens, AnalysisSubject::Diet);
}

// Runs the function of a letter; returns the program to hand over to, or nothing.
std::optional<std::string> runLetter(Session& session, DietState& state, const DietScreens& screens,
                                     char letter) {
    if (int code = handOverCode(letter); code != 0) {
        if (code == request::Editor && state.comments.editorTitle.empty()) {
            state.comments.editorTitle = "Text Editor";
        }
        state.menuKey = letter;
        return handOver(state, code);
    }
    switch (letter) {
        case 'A':
            if (askEntriesBasis(session, state)) {
                screens.foodEntry(session, state, screens, FoodEntryMode::Enter, 0);
            }
            break;
        case 'C':
            deleteCurrentDiet(session, state);
            break;
        case 'F':
            renameDiet(session, state);
            break;
        case 'G':
            lookAtOneFood(session, state, screens);
            break;
        case 'H':
            graphicAnalysisOfDiet(session, state, screens);
            break;
        case 'I':
            averageOrExpandDiet(session, state);
            break;
        case 'P':
            screens.allowanceSelection(session, state);
            break;
        case 'Q':
            renameAllowanceSet(session, state, entryTitle(state.menus, 'Q'));
            break;
        default:
            break;  // T-Z: the main screen again
    }
    return std::nullopt;
}

}  // namespace

DietState& startAfresh(Session& session) {
    session.area.tier3 = std::make_unique<DietState>();
    DietState& state = dietState(session.area);
    Ui& ui = session.ui;
    ui.setNormal();
    ui.clearScreen();
    state.menus = readMenusFile(session.options.dataDir);
    const std::vector<int>& list = session.area.tier2.displayList;
    const int n = std::clamp(list[0], 0, static_cast<int>(list.size()) - 1);
    state.settings.displayPositions.clear();
    for (int k = 1; k <= n; ++k) state.settings.displayPositions.push_back(list[k] + 2);
    state.screen.monochrome = ui.monochrome();
    statusLine(ui, "Now Loading Data");
    loadFoodDataAndAllowances(state, session.options.dataDir);
    return state;
}

std::string runDietProgram(Session& session) {
    return runDietProgramWith(session, dietProgramScreens());
}

std::string runDietProgramWith(Session& session, const DietScreens& screens) {
    DietState* state = &dietState(session.area);
    if (state->requestCode <= 0) state = &startAfresh(session);
    Ui& ui = session.ui;
    while (true) {
        state->analysisMode = 0;
        state->analysisSubject = AnalysisSubject::None;
        state->selectedMeal = 0;
        state->output.reportWidth = 80;
        drawMainScreen(ui, *state, session.area);
        Choice choice = readMenuKey(ui, *state, screens);
        if (choice.kind == Choice::Redraw) continue;
        if (choice.kind == Choice::Leave) {
            if (!unsavedDietGuard(ui, state->diet)) continue;
            if (choice.ctrl) {
                ui.setNormal();
                ui.clearScreen();
                return "";
            }
            return handOver(*state, request::Launcher);
        }
        if (auto target = runLetter(session, *state, screens, choice.letter)) return *target;
    }
}

}  // namespace dietrix::diet
