#include "diet/diet_menus.h"

#include "common/handovers.h"
#include "diet/client_screen.h"
#include "diet/diet_commands.h"
#include "diet/main_menu.h"
#include "diet/print_diet_report.h"
#include "diet/stored_diet_screens.h"

namespace dietrix::diet {

namespace {

void enterFoods(DietRun& r) {
    if (askEntriesBasis(r.session, r.state)) {
        r.screens.foodEntry(r.session, r.state, r.screens, FoodEntryMode::Enter, 0);
    }
}

void lookAtOneFood(DietRun& r) {
    if (r.state.entriesBasis == EntriesBasis::NotChosen)
        r.state.entriesBasis = EntriesBasis::DietAnalysis;
    r.screens.foodEntry(r.session, r.state, r.screens, FoodEntryMode::LookAt, 0);
}

void graphicAnalysisOfDiet(DietRun& r) {
    if (r.state.entriesBasis == EntriesBasis::NotChosen)
        r.state.entriesBasis = EntriesBasis::DietAnalysis;
    r.screens.graphicAnalysis(r.session, r.state, r.screens, AnalysisSubject::Diet);
}

void deleteDiet(DietRun& r) {
    deleteCurrentDiet(r.session, r.state);
}
void rename(DietRun& r) {
    renameDiet(r.session, r.state);
}
void averageOrExpand(DietRun& r) {
    averageOrExpandDiet(r.session, r.state);
}
void selectAllowances(DietRun& r) {
    r.screens.allowanceSelection(r.session, r.state);
}
void loadDiet(DietRun& r) {
    loadDietScreen(r.session, r.state);
}
void loadRecipe(DietRun& r) {
    loadRecipeScreen(r.session, r.state);
}
void saveDiet(DietRun& r) {
    saveDietScreen(r.session, r.state);
}
void renameAllowances(DietRun& r) {
    renameAllowanceSet(r.session, r.state, entryTitle(r.state.menus, 'Q'));
}
void chooseClient(DietRun& r) {
    chooseClientScreen(r.session, r.state);
}
void combineDays(DietRun& r) {
    combineDaysScreen(r.session, r.state);
}
void printReport(DietRun& r) {
    printDietReport(r.session, r.state);
}

Command<DietAction> letter(char key, DietAction action) {
    return {{Key::ch(key)}, "", action};
}
Command<DietAction> letter(char key, HandOver to) {
    return {{Key::ch(key)}, "", nullptr, to};
}

}  // namespace

LetterCommands letterCommands(const DietScreens& screens) {
    const HandOver sort{program::Sort, request::SortByNutrient};
    const HandOver tables{program::Sort, request::TabularAnalysis};
    LetterCommands t;
    if (screens.foodEntry) t.push_back(letter('A', enterFoods));
    t.push_back(letter('B', loadDiet));
    t.push_back(letter('C', deleteDiet));
    t.push_back(letter('D', loadRecipe));
    t.push_back(letter('E', saveDiet));
    t.push_back(letter('F', rename));
    if (screens.foodEntry && screens.graphicAnalysis) t.push_back(letter('G', lookAtOneFood));
    if (screens.graphicAnalysis) t.push_back(letter('H', graphicAnalysisOfDiet));
    t.push_back(letter('I', averageOrExpand));
    t.push_back(letter('J', sort));
    t.push_back(letter('K', sort));
    t.push_back(letter('L', sort));
    t.push_back(letter('M', tables));
    t.push_back(letter('N', tables));
    t.push_back(letter('O', tables));
    if (screens.allowanceSelection) t.push_back(letter('P', selectAllowances));
    t.push_back(letter('Q', renameAllowances));
    t.push_back(letter('R', HandOver{program::Editor, request::Editor}));
    t.push_back(letter('S', printReport));
    t.push_back(letter('T', chooseClient));
    t.push_back(letter('U', combineDays));
    // V-Z have no function: the main screen again.
    for (char c = 'V'; c <= 'Z'; ++c) t.push_back(letter(c, DietAction{nullptr}));
    return t;
}

const CommandTable<char>& mainMenuCommands() {
    static const CommandTable<char> table = {
        {{Key::ch('1')}, "Select RDA Type and Values", 'P'},
        {{Key::ch('2')}, "Enter Foods and Servings", 'A'},
        {{Key::ch('3')}, "Average/Expand Diet/Recipe", 'I'},
        {{Key::ch('4')}, "Graphic Analysis", 'H'},
        {{Key::ch('5')}, "Tabular Analysis", 'M'},
        {{Key::ch('6')}, "Sort by Nutrient", 'J'},
        {{Key::ch('7')}, "Delete Current Diet", 'C'},
        {{Key::ch('8')}, "Load Diet from Disk", 'B'},
        {{Key::ch('9')}, "Save Diet/Recipe to Disk", 'E'},
    };
    return table;
}

HelpTopic mainScreenHelp(const DietState& state, const LetterCommands& letters) {
    HelpTopic topic;
    if (state.menuFlag == MenuFlag::Main) {
        topic = {"diet-menu", "Diet Analysis Main Menu", keyRows(mainMenuCommands())};
    } else {
        topic = {"diet-expanded-menu", "Diet Analysis Expanded Menu", {}};
        for (const auto& command : letters) {
            const char letter = static_cast<char>(command.keys.front().code);
            topic.keys.push_back({keyNames(command.keys), entryTitle(state.menus, letter)});
        }
    }
    for (const KeyRow& row : keyRows(menuMoves(state.menuFlag))) topic.keys.push_back(row);
    return topic;
}

const CommandTable<MenuMove>& menuMoves(MenuFlag shown) {
    static const CommandTable<MenuMove> fromMain = {
        {{Key::ch(keycode::Enter)}, "Expanded Menu", MenuMove::OtherMenu},
        {{Key::ch(keycode::Esc)}, "Program Selection Menu", MenuMove::Leave},
    };
    static const CommandTable<MenuMove> fromExpanded = {
        {{Key::ch(keycode::Enter)}, "Main Menu", MenuMove::OtherMenu},
        {{Key::ch(keycode::Esc)}, "Program Selection Menu", MenuMove::Leave},
    };
    return shown == MenuFlag::Main ? fromMain : fromExpanded;
}

}  // namespace dietrix::diet
