#include "diet/diet_list_window.h"

#include <algorithm>

#include "common/keys.h"
#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

constexpr int kPageSteps = 16;

void drawExplanation(Ui& ui) {
    const std::string enter = kEnterSymbol;
    const std::pair<int, std::string> lines[] = {
        {6, "Foods added to the diet appear in this space."},
        {8, "You may use the Up and Down arrows " + kUpDownArrows + " to scroll"},
        {9, "through the foods."},
        {11, "Press * if you want to modify a food already in"},
        {12, "the diet.  Use the arrow keys to highlight the food"},
        {13, "you want to modify, then press " + enter + " to select the"},
        {14, "food.  You may then enter the new serving and"},
        {15, "portion, or delete the food from the diet."},
        {18, "This space is also used to list and select foods"},
        {19, "resulting from a search of the data base."},
    };
    for (const auto& [row, text] : lines) ui.printAt(text, row, kListColumn);
}

void drawShownLines(Ui& ui, const DietState& state) {
    for (int line = 0; line < kListHeight; ++line) {
        ui.printAt(std::string(kListWidth, ' '), kListFirstRow + line, kListColumn,
                   ui.normalAttribute());
    }
    for (int p = state.screen.dietListFirst; p <= state.screen.dietListLast; ++p) {
        drawDietLine(ui, state, p, false);
    }
}

void stepDown(Ui& ui, DietState& state) {
    ScreenState& s = state.screen;
    if (s.dietListLast >= state.diet.count) return;
    clearOrScrollWindow(ui, kListFirstRow - 1, kListColumn - 1, kListFirstRow + kListHeight - 2,
                        kListColumn + kListWidth - 2, 1, true);
    ++s.dietListFirst;
    ++s.dietListLast;
    drawDietLine(ui, state, s.dietListLast, false);
}

void stepUp(Ui& ui, DietState& state) {
    ScreenState& s = state.screen;
    if (s.dietListFirst <= 1) return;
    clearOrScrollWindow(ui, kListFirstRow - 1, kListColumn - 1, kListFirstRow + kListHeight - 2,
                        kListColumn + kListWidth - 2, 1, false);
    --s.dietListFirst;
    --s.dietListLast;
    drawDietLine(ui, state, s.dietListFirst, false);
}

}  // namespace

void drawDietLine(Ui& ui, const DietState& state, int position, bool highlighted) {
    const int row = kListFirstRow + position - state.screen.dietListFirst;
    ui.printAt(dietLineText(state.diet, position), row, kListColumn,
               highlighted ? kReverseAttribute : ui.normalAttribute());
}

void showLastPage(Ui& ui, DietState& state) {
    const int count = state.diet.count;
    state.screen.dietListFirst = count <= kListHeight ? 1 : count - (kListHeight - 1);
    state.screen.dietListLast = count;
    drawShownLines(ui, state);
}

void showFirstPage(Ui& ui, DietState& state) {
    state.screen.dietListFirst = 1;
    state.screen.dietListLast = std::min(state.diet.count, kListHeight);
    drawShownLines(ui, state);
}

void drawDietList(Ui& ui, DietState& state, DietListLabels labels) {
    if (state.diet.count == 0) {
        drawListFrame(ui, {});
        drawExplanation(ui);
        state.screen.dietListFirst = 1;
        state.screen.dietListLast = 0;
        return;
    }
    drawListFrame(ui);
    showLastPage(ui, state);
    if (labels == DietListLabels::ScrollOnly) {
        listLabel(ui, kScrollLabel, 49);
    } else {
        listLabel(ui, "Modify [*]", 38);
        listLabel(ui, kScrollLabel, 60);
    }
}

void scrollDietList(Ui& ui, DietState& state, uint8_t scanCode) {
    if (state.diet.count == 0) return;
    switch (scanCode) {
        case scan::Down:
            stepDown(ui, state);
            break;
        case scan::Up:
            stepUp(ui, state);
            break;
        case scan::PgDn:
            for (int i = 0; i < kPageSteps; ++i) stepDown(ui, state);
            break;
        case scan::PgUp:
            for (int i = 0; i < kPageSteps; ++i) stepUp(ui, state);
            break;
        case scan::End:
            showLastPage(ui, state);
            break;
        case scan::Home:
            showFirstPage(ui, state);
            break;
        default:
            break;
    }
}

}  // namespace dietrix::diet
