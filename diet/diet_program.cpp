#include "diet/diet_program.h"

#include <algorithm>

#include "common/settings_file.h"
#include "diet/data/stored_diet.h"
#include "diet/diet_commands.h"
#include "diet/diet_menus.h"
#include "diet/diet_screens.h"
#include "diet/main_menu.h"
#include "diet/menus_file.h"

namespace dietrix::diet {

namespace {

// What a menu key leads to.
struct Choice {
    enum Kind { Redraw, Leave, Letter } kind = Redraw;
    const Command<DietAction>* command = nullptr;
    bool ctrl = false;  // Esc with Ctrl held: end the suite
};

// Reads keys until one the menu on the screen takes.
Choice readMenuKey(Ui& ui, DietState& state, const LetterCommands& letters) {
    while (true) {
        ui.showCursor(false);
        const Key key = ui.readKey();
        if (const auto* move = findCommand(menuMoves(state.menuFlag), key)) {
            if (move->action == MenuMove::Leave) {
                Choice c{Choice::Leave};
                c.ctrl = key.ctrl || ui.ctrlHeld();
                return c;
            }
            state.menuFlag = state.menuFlag == MenuFlag::Main ? MenuFlag::Expanded : MenuFlag::Main;
            return Choice{Choice::Redraw};
        }
        Key letter = key;
        if (state.menuFlag == MenuFlag::Main) {
            const auto* digit = findCommand(mainMenuCommands(), key);
            letter = Key::ch(digit ? digit->action : 0);
        }
        if (const auto* command = findCommand(letters, letter)) {
            return Choice{Choice::Letter, command};
        }
        ui.beep();
    }
}

// Sets the request code and the target of a hand-over; returns the target.
std::string handOver(DietState& state, const HandOver& to) {
    if (to.program == std::string(program::Editor) && state.comments.editorTitle.empty()) {
        state.comments.editorTitle = "Text Editor";
    }
    state.requestCode = to.requestCode;
    state.handOverTo = to.program;
    return state.handOverTo;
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
    state.settings.dietCapacity = readSettings(session.options.dataDir).dietCapacity;
    statusLine(ui, "Now Loading Data");
    loadFoodDataAndAllowances(state, session.options.dataDir);
    return state;
}

std::string runDietProgram(Session& session) {
    return runDietProgramWith(session, dietProgramScreens());
}

std::string runDietProgramWith(Session& session, const DietScreens& screens) {
    // A start afresh makes its own state: the one left by the program before is not turned into
    // a diet state first (two states of 100 foods each).
    const WorkingState* before = session.area.tier3.get();
    DietState* state = before != nullptr && before->requestCode > 0 ? &dietState(session.area)
                                                                    : &startAfresh(session);
    Ui& ui = session.ui;
    const LetterCommands letters = letterCommands(screens);
    while (true) {
        state->analysisSubject = AnalysisSubject::None;
        state->selectedMeal = 0;
        state->output.reportWidth = 80;
        refreshSavedMark(*state);
        drawMainScreen(ui, *state, session.area);
        Choice choice;
        {
            HelpScope help(ui, mainScreenHelp(*state, letters));
            choice = readMenuKey(ui, *state, letters);
        }
        if (choice.kind == Choice::Redraw) continue;
        if (choice.kind == Choice::Leave) {
            if (!unsavedDietGuard(ui, state->diet)) continue;
            if (choice.ctrl) {
                ui.setNormal();
                ui.clearScreen();
                return "";
            }
            return handOver(*state, HandOver{program::Launcher, request::Launcher});
        }
        const Command<DietAction>& command = *choice.command;
        if (command.handOver) {
            // The receiver takes its job from the letter (the sort: J, K, L the sorts; M, N, O
            // the tables).
            state->menuKey = command.keys.front().code;
            return handOver(*state, command.handOver);
        }
        if (command.action) {
            DietRun run{session, *state, screens};
            command.action(run);
        }
    }
}

}  // namespace dietrix::diet
