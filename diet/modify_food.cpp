#include "diet/modify_food.h"

#include "common/help.h"
#include "common/numbers.h"
#include "diet/amount_prompt.h"
#include "diet/diet_list_window.h"
#include "diet/food_panel.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

constexpr int kPageSteps = 16;

void drawHelp(Ui& ui) {
    clearHelpArea(ui);
    ui.printAt("Use arrow keys " + kUpDownArrows + " to", 10, 1);
    ui.printAt("highlight the food you", 11, 1);
    ui.printAt("want to modify.", 12, 1);
    ui.printAt("Press " + kEnterSymbol + " to select the", 14, 1);
    ui.printAt("highlighted food.", 15, 1);
    ui.printAt("Press <Esc> to back up.", 17, 1);
}

// Moves the highlight by one food, scrolling the window when it would leave it.
void step(Ui& ui, DietState& state, int& highlight, int delta) {
    const int target = highlight + delta;
    if (target < 1 || target > state.diet.count) return;
    ScreenState& s = state.screen;
    drawDietLine(ui, state, highlight, false);
    highlight = target;
    if (highlight < s.dietListFirst || highlight > s.dietListLast) {
        s.dietListFirst += delta;
        s.dietListLast += delta;
        clearOrScrollWindow(ui, kListFirstRow - 1, kListColumn - 1, kListFirstRow + kListHeight - 2,
                            kListColumn + kListWidth - 2, 1, delta > 0);
    }
    drawDietLine(ui, state, highlight, true);
}

// The position chosen with Enter, or 0 on Esc.
int highlightFood(Ui& ui, DietState& state) {
    const HelpScope help(ui, {"modify-choose",
                              "Modify a Food of the Diet",
                              {{"Up/Down", "The food before or after"},
                               {"PgUp/PgDn", "A page of foods back or on"},
                               {"Home/End", "The first or the last food"},
                               {"Enter", "Modify the highlighted food"},
                               {"Esc", "Back up"}}});
    showLastPage(ui, state);
    int highlight = state.diet.count;
    drawDietLine(ui, state, highlight, true);
    ui.showCursor(false);
    while (true) {
        Key key = ui.readKey();
        if (key.isChar(keycode::Esc)) {
            drawDietLine(ui, state, highlight, false);
            return 0;
        }
        if (key.isChar(keycode::Enter)) return highlight;
        int steps = 0;
        switch (key.extended() ? key.scan : 0) {
            case scan::Down:
                steps = 1;
                break;
            case scan::Up:
                steps = -1;
                break;
            case scan::PgDn:
                steps = kPageSteps;
                break;
            case scan::PgUp:
                steps = -kPageSteps;
                break;
            case scan::End:
                steps = state.diet.count;
                break;
            case scan::Home:
                steps = -state.diet.count;
                break;
            default:
                ui.beep();
                continue;
        }
        for (int i = 0; i < std::abs(steps); ++i) step(ui, state, highlight, steps > 0 ? 1 : -1);
    }
}

// The food of a diet position as the panel and the amount prompt see it.
DecodedFood asDecoded(const DietFood& f) {
    DecodedFood d;
    d.itemNumber = f.itemNumber;
    d.record.name = f.name;
    d.values = f.recordValues;
    d.exchange = f.recordExchange;
    d.portionCode = f.portionCode;
    d.category = f.category;
    d.source = f.source;
    return d;
}

// The chooser position of the food's present unit ("CUPS" is CUP), or 0 for the default.
int currentUnitPosition(const UnitList& list, const std::string& portionText) {
    const std::string unit = trimRight(portionText);
    for (int p = 1; p <= list.size(); ++p) {
        if (unit == list.name(p) || unit == list.name(p) + "S") return p;
    }
    return 0;
}

// The present serving as the field's initial text when it fits the field, else "1".
std::string servingText(float serving) {
    std::string text = numberTextBare(serving);
    return text.size() <= 6 ? text : "1";
}

void drawChoice(Ui& ui) {
    const uint8_t bright = ui.brightAttribute();
    ui.setNormal();
    for (int row : {21, 22}) ui.printAt(std::string(27, ' '), row, 1);
    ui.printAt("C>hange serving/portion", 21, 1);
    ui.printAt("C", 21, 1, bright);
    ui.printAt("D>elete   <Esc>=Back up", 22, 1);
    ui.printAt("D", 22, 1, bright);
    ui.showCursor(false);
}

}  // namespace

bool modifyFoodInDiet(Session& session, DietState& state) {
    Ui& ui = session.ui;
    if (state.diet.count == 0) return false;
    drawHelp(ui);
    const int position = highlightFood(ui, state);
    if (position == 0) return false;
    const DietFood& food = state.diet.foods[position];
    const DecodedFood decoded = asDecoded(food);
    drawFoodPanel(ui, session.area, decoded, food.mealCode);
    drawChoice(ui);
    const HelpScope help(ui, {"modify-food",
                              "Modify a Food of the Diet",
                              {{"C", "Change its amount or unit"},
                               {"D", "Delete it from the diet"},
                               {"Esc", "Back up; the food stays"}}});
    while (true) {
        Key key = ui.readKey();
        if (key.isChar(keycode::Esc)) return false;
        const uint8_t c = key.extended() ? 0 : upper(key.code);
        if (c == 'D') {
            removeFood(state.diet, position);
            showDietTotals(state);
            return true;
        }
        if (c == 'C') break;
        ui.beep();
    }
    UnitList list =
        buildUnitList(state.entriesBasis, food.portionCode, session.area.tier2.portionNames);
    if (state.entriesBasis != EntriesBasis::FoodFrequency) {
        addHouseholdMeasures(list, food.portionCode, decoded.portionWeight(),
                             householdMeasures(state.foods, food.itemNumber));
    }
    AmountRequest request;
    request.position = currentUnitPosition(list, food.portionText);
    request.initial = servingText(food.serving);
    request.escapeBacksOut = true;
    request.check = [&state, position](const PortionChoice& portion) {
        Diet trial = state.diet;  // the change is tried on a copy: a refusal changes nothing
        return changeServing(trial, position, portion);
    };
    std::optional<PortionChoice> portion = askAmount(ui, session.area, state, decoded, request);
    if (!portion) return false;
    changeServing(state.diet, position, *portion);
    showDietTotals(state);
    return true;
}

}  // namespace dietrix::diet
