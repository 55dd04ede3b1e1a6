#include "sort/select_nutrients.h"

#include "common/help.h"
#include "common/numbers.h"
#include "sort/nutrient_selection.h"

namespace dietrix::sort {

namespace {

const std::string kKeysHint =
    "<Esc>=Back up  <C>lear  <S>elect  <D>elete  <A>ll  <\x18\x19\x1B\x1A>  " + kEnterSymbol +
    " to END";

std::string entryName(const Tier1& names, int entry) {
    return names.nutrientNames[entry - 1];
}

void drawEntry(Ui& ui, const Tier1& names, const NutrientSelection& sel, int entry, bool atCursor) {
    int n = sel.numberOf(entry);
    const int row = gridRow(entry), col = gridColumn(entry);
    ui.printAt("[" + (n == 0 ? std::string("  ") : rightJustify(std::to_string(n), 2)) + "] ", row,
               col, ui.normalAttribute());
    ui.printAt(entryName(names, entry), row, col + 5,
               atCursor ? kReverseAttribute : ui.normalAttribute());
}

void drawGrid(Ui& ui, const Tier1& names, const NutrientSelection& sel, const GridCursor& cursor) {
    for (int e = 1; e <= kGridEntries; ++e) drawEntry(ui, names, sel, e, e == cursor.entry());
}

}  // namespace

bool selectNutrients(Ui& ui, const Tier1& names, std::vector<int>& choice, int max) {
    ui.setNormal();
    titleBox(ui, kSelectNutrientsTitle);
    NutrientSelection sel(choice, max);
    choice = sel.slots();
    statusLine(ui, "Enter up to" + numberText(max) + " Nutrients");
    centredLine(ui, kKeysHint, 23);
    ui.showCursor(false);
    GridCursor cursor;
    const HelpScope help(ui, {"select-nutrients",
                              kSelectNutrientsTitle,
                              {{"Arrows", "Another nutrient"},
                               {"S", "Select the marked nutrient"},
                               {"D", "Drop it from the selection"},
                               {"A", "Select all"},
                               {"C", "Clear the selection"},
                               {"Enter", "Done"},
                               {"Esc", "Back up"}}});
    drawGrid(ui, names, sel, cursor);
    while (true) {
        KeyRecord k = ui.readKeyRecord();
        // The last character code decides, so an extended key whose scan code equals a letter's
        // code acts like that letter.
        bool changed = true, moved = false;
        const int before = cursor.entry();
        switch (k.lastCode) {
            case keycode::Enter:
                return true;
            case keycode::Esc:
                return false;
            case 'C':
                sel.clear();
                break;
            case 'A':
                sel.all();
                break;
            case 'S':
                changed = sel.select(cursor.entry());
                break;
            case 'D':
                changed = sel.remove(cursor.entry());
                break;
            case scan::Left:
                cursor.move(GridMove::Left);
                moved = true;
                break;
            case scan::Right:
                cursor.move(GridMove::Right);
                moved = true;
                break;
            case scan::Up:
                cursor.move(GridMove::Up);
                moved = true;
                break;
            case scan::Down:
                cursor.move(GridMove::Down);
                moved = true;
                break;
            default:
                changed = false;
                break;
        }
        if (moved) {
            drawEntry(ui, names, sel, before, false);
            drawEntry(ui, names, sel, cursor.entry(), true);
            continue;
        }
        if (!changed) {
            ui.beep();
            continue;
        }
        choice = sel.slots();
        drawGrid(ui, names, sel, cursor);
    }
}

}  // namespace dietrix::sort
