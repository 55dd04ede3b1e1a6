#include "diet/widgets/allowance_grid.h"

#include <algorithm>
#include <string_view>

#include "common/help.h"
#include "common/input_field.h"
#include "diet/data/screen_number.h"

namespace dietrix::diet {

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 20;
constexpr int kLastSlot = 60;
constexpr double kValueLimit = 999900;

// A slot's label: its nutrient name with one trailing "+" removed.
std::string label(const Tier1& config, int slot) {
    if (slot < 0 || slot >= static_cast<int>(config.nutrientNames.size())) return "";
    std::string name = config.nutrientNames[static_cast<size_t>(slot)];
    if (!name.empty() && name.back() == '+') name.pop_back();
    return name;
}

std::string unit(const Tier1& config, int slot) {
    if (slot < 0 || slot >= static_cast<int>(config.nutrientUnits.size())) return "";
    return config.nutrientUnits[static_cast<size_t>(slot)];
}

std::string_view cut(std::string_view text, int col, int lastCol) {
    const int room = std::max(lastCol - col + 1, 0);
    return text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(room)));
}

void showCell(Ui& ui, const Tier1& config, const AllowanceValues& values, int column, int row) {
    const int s = allowanceGridSlot(column, row);
    ui.setNormal();
    ui.printAt(label(config, s).substr(0, 14), row + 2, 27 * column - 25);
    ScreenNumber n = screenNumber(values[static_cast<size_t>(s)]);
    ui.printAt(cut(n.text, 27 * column - 10 + n.columnShift, kCols), row + 2,
               27 * column - 10 + n.columnShift);
    // The unit has the columns up to the next column's mark (the row's end in the last column).
    const int unitCol = 27 * column - 3;
    const std::string u = unit(config, s);
    ui.printAt(cut(u, unitCol, column < kColumns ? 27 * column : kCols), row + 2, unitCol);
}

}  // namespace

int allowanceGridSlot(int column, int row) {
    return row + 2 + 20 * (column - 1);
}

void drawAllowanceGrid(Ui& ui, const Tier1& config, const AllowanceValues& values,
                       const std::string& title) {
    ui.setNormal();
    ui.clearScreen();
    ui.setBright();
    ui.printAt(title, 1, centredColumn(title));
    ui.setNormal();
    for (int c = 1; c <= kColumns; ++c) {
        for (int i = 1; i <= kRows; ++i) {
            if (allowanceGridSlot(c, i) <= kLastSlot) showCell(ui, config, values, c, i);
        }
    }
}

AllowanceGridEnd editAllowanceGrid(Ui& ui, const Tier1& config, AllowanceValues& values,
                                   bool renameAndPrint) {
    std::vector<KeyRow> keys = {{"Number", "The marked value, then Enter"},
                                {"Space or -", "The marked value has no data"},
                                {"Arrows", "Another value"}};
    if (renameAndPrint) {
        keys.push_back({"N", "Rename the allowance set"});
        keys.push_back({"P", "Show the values again"});
    }
    keys.push_back({"Enter", "Done (on an empty entry)"});
    keys.push_back({"Esc", renameAndPrint ? "Back to the allowance type" : "Back, not keeping"});
    keys.push_back({"Bksp", "One place back"});
    const HelpScope help(ui, {"allowance-values", "RDA Values", keys});
    int c = 1, i = 1;
    while (true) {
        const int s = allowanceGridSlot(c, i);
        if (s > kLastSlot) return AllowanceGridEnd::RunOut;
        const int markRow = i + 2, markCol = 27 * c - 26;
        ui.printAt(">", markRow, markCol, kReverseAttribute);
        ui.printAt(std::string(78, ' '), 24, 2, ui.normalAttribute());
        std::string prompt = "<Esc>=Back up   " + kEnterSymbol + "=End    " +
                             (renameAndPrint ? "P)rint   N)ame   " : "") + "Value for " +
                             label(config, s).substr(0, 14) + ": ";
        FieldSpec field = fieldAfterPrompt(ui, prompt, 24, 2, 6);
        field.limit = kValueLimit;
        field.context = FieldContext::ChangeName;
        FieldResult r = inputField(ui, field);
        const Key& end = r.endKey;
        if (end.isChar('*')) {
            ui.beep();
            continue;
        }
        ui.printAt(" ", markRow, markCol, ui.normalAttribute());

        auto nextCell = [&] {
            if (++i > kRows) {
                i = 1;
                ++c;
            }
        };
        if ((end.isChar(' ') && r.text.empty()) || r.text == "-") {
            values[static_cast<size_t>(s)] = -1;
            showCell(ui, config, values, c, i);
            if (c == kColumns && i == kRows) return AllowanceGridEnd::RunOut;
            nextCell();
            continue;
        }
        if (r.escape) return AllowanceGridEnd::Escape;
        const bool nameKey = end.isChar('N') || end.isChar('n');
        const bool printKey = end.isChar('P') || end.isChar('p');
        if (renameAndPrint && nameKey) return AllowanceGridEnd::Rename;
        if (renameAndPrint && printKey) return AllowanceGridEnd::Print;
        if (nameKey || printKey) {
            ui.beep();
            continue;
        }
        if (r.empty) return AllowanceGridEnd::Done;
        if (end.extended()) {
            switch (end.scan) {
                case scan::Left:
                    c = c == 1 ? kColumns : c - 1;
                    continue;
                case scan::Right:
                    c = c == kColumns ? 1 : c + 1;
                    continue;
                case scan::Up:
                    i = i == 1 ? kRows : i - 1;
                    continue;
                case scan::Down:
                    i = i == kRows ? 1 : i + 1;
                    continue;
                default:
                    ui.beep();
                    continue;
            }
        }
        if (r.value == 0) {
            ui.beep();
            continue;
        }
        values[static_cast<size_t>(s)] = r.value < 0 ? -1.0f : static_cast<float>(r.value);
        showCell(ui, config, values, c, i);
        if (c == kColumns && i == kRows) return AllowanceGridEnd::RunOut;
        nextCell();
    }
}

}  // namespace dietrix::diet
