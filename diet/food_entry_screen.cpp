#include "diet/food_entry_screen.h"

#include <cmath>

#include "common/help.h"
#include "common/input_field.h"
#include "common/numbers.h"
#include "diet/amount_prompt.h"
#include "diet/category_list.h"
#include "diet/data/food_search.h"
#include "diet/diet_commands.h"
#include "diet/diet_list_window.h"
#include "diet/food_panel.h"
#include "diet/main_menu.h"
#include "diet/meal_codes_line.h"
#include "diet/modify_food.h"
#include "diet/result_list.h"
#include "diet/widgets/food_chooser.h"

namespace dietrix::diet {

namespace {

constexpr int kEntryWidth = 26;

class FoodEntryScreen {
  public:
    FoodEntryScreen(Session& session, DietState& state, const DietScreens& screens,
                    FoodEntryMode mode, char analysisKey)
        : session_(session),
          ui_(session.ui),
          state_(state),
          screens_(screens),
          mode_(mode),
          title_(foodEntryTitle(state, mode, analysisKey)) {
        if (mode != FoodEntryMode::FromAnalysis) {
            kind_ = mode == FoodEntryMode::LookAt ? Kind::LookAt : Kind::Add;
        } else {
            kind_ = analysisKey == 'L' ? Kind::List : analysisKey == 'M' ? Kind::Modify : Kind::Add;
        }
    }

    void run();

  private:
    enum class Kind { Add, LookAt, List, Modify };
    // What follows an entry: read the field again (the screen is unchanged), set the screen up
    // again, or leave (with the diet totals shown again, or keeping a just added food's values).
    enum class Next { Read, SetUp, Leave, LeaveKeepingValues };

    void setUp();
    void drawHelp();
    HelpTopic help() const;
    FieldResult readEntry();
    Next handle(const FieldResult& entry);
    Next chooseFood(int item, const std::string& entryText);
    Next searchByName(const std::string& entry);
    Next showResults();
    Next refuse(const std::string& message);

    Session& session_;
    Ui& ui_;
    DietState& state_;
    const DietScreens& screens_;
    FoodEntryMode mode_;
    Kind kind_ = Kind::Add;
    std::string title_;
    int promptRow_ = 12;  // the entry's row, below the help texts
};

// What the entry takes: the forms of an entry that handle() tells apart, and the list keys.
HelpTopic FoodEntryScreen::help() const {
    std::vector<KeyRow> keys;
    if (kind_ == Kind::Add || kind_ == Kind::LookAt) {
        keys.push_back({"Number", "The food of that item number"});
        keys.push_back({"Letters", "Foods by their first three letters or full name"});
        if (kind_ == Kind::Add) keys.push_back({"+ meal code", "The meal the food belongs to"});
        keys.push_back({"C", "Foods of a category"});
        keys.push_back({"Space", "The foods of the last search again"});
    }
    if (kind_ == Kind::Add || kind_ == Kind::Modify) {
        keys.push_back({"*", "Modify or delete a food of the diet"});
    }
    if (kind_ != Kind::LookAt) {
        keys.push_back({"Up/Down", "Scroll the diet list"});
        keys.push_back({"PgUp/PgDn", "A page of the diet list"});
        keys.push_back({"Home/End", "The start or the end of the diet list"});
    }
    keys.push_back({"Enter", "Take the entry; on an empty entry, back"});
    keys.push_back({"Esc", "Back"});
    keys.push_back({"Left/Right", "Move along the entry; typing replaces"});
    keys.push_back({"Bksp", "One place back"});
    return {"food-entry", "Food Entry", keys};
}

void FoodEntryScreen::run() {
    const HelpScope helpScope(ui_, help());
    ui_.setNormal();
    ui_.clearScreen();
    state_.searchResults = SearchResults{};
    state_.screen.dietListFirst = 1;
    if (kind_ == Kind::Modify) {
        setUp();
        modifyFoodInDiet(session_, state_);
    }
    while (true) {
        setUp();
        Next next = Next::Read;
        while (next == Next::Read) next = handle(readEntry());
        if (next == Next::Leave) {
            if (mode_ != FoodEntryMode::Enter) showDietTotals(state_);
            return;
        }
        if (next == Next::LeaveKeepingValues) return;
    }
}

void FoodEntryScreen::drawHelp() {
    const uint8_t bright = ui_.brightAttribute();
    ui_.setNormal();
    if (kind_ == Kind::List || kind_ == Kind::Modify) {
        if (kind_ == Kind::List) {
            ui_.printAt("If necessary, use arrow", 12, 1);
            ui_.printAt("keys to scroll the foods.", 13, 1);
        } else {
            ui_.printAt("Press * to choose a food", 12, 1);
            ui_.printAt("of the diet to modify.", 13, 1);
        }
        ui_.printAt("Press " + kEnterSymbol + " to return to", 15, 1);
        ui_.printAt("Graphic Analysis screen.", 16, 1);
        return;
    }
    ui_.printAt("Enter by:", 4, 1);
    ui_.printAt("FULL FOOD NAME", 5, 1, bright);
    ui_.printAt(",", 5, 15);
    ui_.printAt("First ", 6, 1);
    ui_.printAt("THREE", 6, 7, bright);
    ui_.printAt(" letters, or", 6, 12);
    ui_.printAt("Item ", 7, 1);
    ui_.printAt("NUMBER", 7, 6, bright);
    ui_.printAt(" of the food,", 7, 12);
    ui_.printAt("along w/optional ", 8, 1);
    ui_.printAt("MEAL CODE", 8, 18, bright);
    ui_.printAt("Enter C for Categories", 10, 1);
}

void FoodEntryScreen::setUp() {
    ui_.setNormal();
    for (int row = 1; row <= 22; ++row) blankRow(ui_, row);
    doubleFrame(ui_, 1, 1, 3, 80);
    // Centred inside the frame: a title too long for it is cut.
    const std::string title = title_.substr(0, 76);
    ui_.printAt(title, 2, centredColumn(title), ui_.brightAttribute());
    drawHelp();
    if (kind_ != Kind::LookAt) {
        drawDietList(
            ui_, state_,
            kind_ == Kind::List ? DietListLabels::ScrollOnly : DietListLabels::ModifyAndScroll);
    }
    int row = 12;
    if (kind_ == Kind::List || kind_ == Kind::Modify) {
        row = 18;
    } else if (state_.searchResults.count() > 0) {
        ui_.printAt("Press <SPACEBAR> to list", row, 1);
        ui_.printAt("foods found from search.", row + 1, 1);
        row += 3;
    }
    promptRow_ = row;
    ui_.promptRow = row;
    doubleFrame(ui_, 23, 1, 25, 80);
    ui_.printAt(std::string(78, ' '), 24, 2);
    if (kind_ == Kind::Add) drawMealCodesLine(ui_);
}

FieldResult FoodEntryScreen::readEntry() {
    FieldSpec field;
    field.row = promptRow_;
    field.col = 1;
    field.width = kEntryWidth;
    field.context = FieldContext::FoodEntry;
    field.starEndsField = [this] {
        return kind_ != Kind::LookAt && kind_ != Kind::List && state_.diet.count >= 1;
    };
    field.scrollList = [this](uint8_t scanCode) {
        if (kind_ != Kind::LookAt) scrollDietList(ui_, state_, scanCode);
    };
    ui_.setNormal();
    return inputField(ui_, field);
}

FoodEntryScreen::Next FoodEntryScreen::refuse(const std::string& message) {
    ui_.beep();
    messageScreen(ui_, message);
    return Next::SetUp;
}

FoodEntryScreen::Next FoodEntryScreen::handle(const FieldResult& entry) {
    if (entry.escape || entry.empty) return Next::Leave;
    if (entry.text.empty()) {  // a blank or "*" on the empty field
        if (entry.endedByStar() && (kind_ == Kind::Add || kind_ == Kind::Modify) &&
            state_.diet.count >= 1) {
            modifyFoodInDiet(session_, state_);
            return Next::SetUp;
        }
        if (entry.endKey.isChar(' ') && (kind_ == Kind::Add || kind_ == Kind::LookAt) &&
            state_.searchResults.count() > 0) {
            return showResults();
        }
        ui_.beep();
        return Next::Read;
    }
    if (kind_ == Kind::List || kind_ == Kind::Modify) {
        ui_.beep();
        return Next::Read;
    }
    const FoodEntryText named = readFoodEntryText(entry.text, state_.foods.index);
    switch (named.kind) {
        case FoodEntryText::Kind::Category:
            return chooseCategory(session_, state_) ? showResults() : Next::SetUp;
        case FoodEntryText::Kind::Name:
            return searchByName(named.text);
        case FoodEntryText::Kind::Item:
            return chooseFood(named.item, named.text);
        case FoodEntryText::Kind::Refused:
            break;
    }
    ui_.beep();
    return Next::Read;
}

FoodEntryScreen::Next FoodEntryScreen::searchByName(const std::string& entry) {
    ui_.printAt(std::string(78, ' '), 24, 2);
    centredLine(ui_, "Working", 24);
    SearchResults found = searchFoods(state_.foods.search, entry);
    if (found.count() == 0) return refuse(nothingMatchesMessage(entry));
    state_.searchResults = std::move(found);
    return showResults();
}

FoodEntryScreen::Next FoodEntryScreen::showResults() {
    std::optional<PickedFood> picked = pickFromResultList(session_, state_);
    if (!picked) return Next::SetUp;
    return chooseFood(picked->item, picked->entryText);
}

FoodEntryScreen::Next FoodEntryScreen::chooseFood(int item, const std::string& entryText) {
    Diet& diet = state_.diet;
    if (kind_ == Kind::Add && diet.count >= state_.settings.dietCapacity) {
        return refuse(dietFullMessage(state_.settings.dietCapacity));
    }
    std::optional<DecodedFood> food = readFood(state_.foods, item);
    if (!food) return refuse(notInDataBaseMessage(item));
    if (!(food->portionWeight() > 0)) {
        return refuse(dietErrorMessage(DietError::NoPortionWeight));
    }
    const int mealCode = mealCodeFromEntry(entryText);
    drawFoodPanel(ui_, session_.area, *food, mealCode);
    // Esc does not leave the amount prompt, so a portion always comes back; it is one that fits.
    AmountRequest request;
    const int position = kind_ == Kind::LookAt ? 0 : diet.count + 1;
    request.check = [&](const PortionChoice& portion) {
        DietFood f;
        DietError e = prepareFood(*food, portion, mealCode, f);
        return e != DietError::None ? e : servingFits(diet, f, position);
    };
    PortionChoice portion = *askAmount(ui_, session_.area, state_, *food, request);
    if (kind_ == Kind::LookAt) {
        viewFood(diet, *food, portion);
        diet.foods[0].mealCode = mealCode;
        state_.currentValues = diet.foods[0].values;
        state_.currentExchange = diet.foods[0].exchange;
        if (screens_.graphicAnalysis) {
            screens_.graphicAnalysis(session_, state_, screens_, AnalysisSubject::SingleFood);
        }
        return Next::Leave;
    }
    addFood(diet, *food, portion, mealCode, state_.settings.dietCapacity);
    if (mode_ == FoodEntryMode::FromAnalysis) {
        // The graphic analysis draws the food's contribution from its own values.
        state_.currentValues = diet.foods[diet.count].values;
        state_.currentExchange = diet.foods[diet.count].exchange;
        return Next::LeaveKeepingValues;
    }
    showDietTotals(state_);
    return Next::SetUp;
}

}  // namespace

std::string foodEntryTitle(const DietState& state, FoodEntryMode mode, char analysisKey) {
    if (mode == FoodEntryMode::FromAnalysis) {
        const char* what = analysisKey == 'L'   ? "Listing Foods "
                           : analysisKey == 'M' ? "Modifying Foods "
                                                : "Adding a Food ";
        return std::string(what) + "from Graphic Analysis";
    }
    const char letter = mode == FoodEntryMode::LookAt ? 'G' : 'A';
    return entryTitle(state.menus, letter) + " - " + entriesBasisName(state.entriesBasis);
}

void runFoodEntry(Session& session, DietState& state, const DietScreens& screens,
                  FoodEntryMode mode, char analysisKey) {
    FoodEntryScreen(session, state, screens, mode, analysisKey).run();
}

}  // namespace dietrix::diet
