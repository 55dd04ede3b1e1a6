#include "diet/allowance_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/help.h"
#include "common/input_field.h"
#include "diet/analysis_common.h"
#include "diet/data/allowances.h"
#include "diet/diet_commands.h"
#include "diet/main_menu.h"
#include "reports/diet_report.h"
#include "reports/screen_print.h"

namespace dietrix::diet {

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 20;
constexpr int kLastSlot = 60;
constexpr double kValueLimit = 999900;
constexpr int kSetsPerPage = 32;

// How the editing loop ended.
enum class LoopEnd { Escape, Rename, Print, Done, RunOut };

class AllowanceEditor {
  public:
    AllowanceEditor(Session& session, DietState& state)
        : session_(session), ui_(session.ui), state_(state), t1_(session.area.tier1) {}

    void run();

  private:
    bool typePrompt();
    void drawAllowanceSets(const std::vector<std::string>& names, int page, int pages);
    void fullDisplay();
    void showCell(int column, int row);
    LoopEnd editingLoop();

    Session& session_;
    Ui& ui_;
    DietState& state_;
    const Tier1& t1_;
};

// The allowance type: a number from 1 to the selection limit. The sets of "rda3vals" are listed
// above the prompt and the number of one of them makes it the set analysed; the number of the set
// already loaded keeps it as it stands, changes included. False when Esc backed up.
bool AllowanceEditor::typePrompt() {
    const HelpScope help(ui_, {"allowance-type", "Select RDA Type",
                               withFieldKeys({{"Number", "The allowance set of that number"},
                                              {"Enter", "Take the number"},
                                              {"Esc", "Back to the menu"}})});
    const std::vector<std::string> names = allowanceSetNames(session_.options.dataDir);
    const int pages =
        std::max(1, (static_cast<int>(names.size()) + kSetsPerPage - 1) / kSetsPerPage);
    // The page of the set in use first.
    int page = std::clamp((state_.allowances.recordNumber - 1) / kSetsPerPage, 0, pages - 1);
    auto draw = [&] {
        ui_.setNormal();
        ui_.clearScreen();
        drawAllowanceSets(names, page, pages);
    };
    draw();
    while (true) {
        backUpHint(ui_);
        FieldResult r;
        if (pages == 1) {
            r = selectionPrompt(ui_, 23, 3, FieldContext::Plain,
                                state_.allowances.typeSelectionLimit);
        } else {
            // PgDn and PgUp turn the pages of sets; the field ends on them.
            blankRow(ui_, 23);
            FieldSpec field = fieldAfterPrompt(ui_, "Please enter desired selection: ", 23, 22, 3);
            field.context = FieldContext::ChangeName;
            field.limit = state_.allowances.typeSelectionLimit;
            r = inputField(ui_, field);
            if (!r.escape && r.endKey.extended()) {
                const int next = r.endKey.scan == scan::PgDn   ? page + 1
                                 : r.endKey.scan == scan::PgUp ? page - 1
                                                               : -1;
                if (next < 0 || next >= pages) {
                    ui_.beep();
                } else {
                    page = next;
                    draw();
                }
                continue;
            }
            if (!r.escape && (r.value < 1 || !r.endKey.isChar(keycode::Enter))) {
                ui_.beep();
                continue;
            }
        }
        if (r.escape) return false;
        const int number = static_cast<int>(r.value);
        if (number > static_cast<int>(names.size())) {  // no such set in the file
            ui_.beep();
            continue;
        }
        if (number != state_.allowances.recordNumber) {
            int limit = state_.allowances.typeSelectionLimit;
            state_.allowances = readAllowanceSet(session_.options.dataDir, number);
            state_.allowances.typeSelectionLimit = limit;
        }
        return true;
    }
}

// The sets to choose from, one page of two columns of up to 16 from row 5; the set in use is
// bright. With more than one page, row 22 says which page and how to turn it.
void AllowanceEditor::drawAllowanceSets(const std::vector<std::string>& names, int page,
                                        int pages) {
    const std::string heading = "Allowance Sets";
    ui_.printAt(heading, 3, centredColumn(heading), ui_.brightAttribute());
    constexpr int kPerColumn = kSetsPerPage / 2;
    const int first = page * kSetsPerPage;
    for (int k = 0; first + k < static_cast<int>(names.size()) && k < kSetsPerPage; ++k) {
        const int number = first + k + 1;
        const uint8_t attr = number == state_.allowances.recordNumber ? ui_.brightAttribute()
                                                                      : ui_.normalAttribute();
        ui_.printAt(rightJustify(std::to_string(number), 2) + "  " + names[first + k].substr(0, 30),
                    5 + k % kPerColumn, k < kPerColumn ? 6 : 44, attr);
    }
    if (pages > 1) {
        const std::string more = "Page " + std::to_string(page + 1) + " of " +
                                 std::to_string(pages) + ":  PgDn/PgUp for more sets";
        ui_.printAt(more, 22, centredColumn(more), ui_.normalAttribute());
    }
}

void AllowanceEditor::fullDisplay() {
    ui_.setNormal();
    ui_.clearScreen();
    ui_.setBright();
    std::string title = "Print Out and Change Name/Values for " + state_.allowances.title;
    ui_.printAt(title, 1, centredColumn(title));
    ui_.setNormal();
    for (int c = 1; c <= kColumns; ++c) {
        for (int i = 1; i <= kRows; ++i) {
            if (allowanceGridSlot(c, i) <= kLastSlot) showCell(c, i);
        }
    }
}

void AllowanceEditor::showCell(int column, int row) {
    const int s = allowanceGridSlot(column, row);
    ui_.setNormal();
    ui_.printAt(nutrientLabel(t1_, s).substr(0, 14), row + 2, 27 * column - 25);
    RowWriter value(ui_, row + 2, 27 * column - 10);
    value.screenNumber(state_.allowances.values[s]);
    // The unit has the columns up to the next column's mark (the row's end in the last column).
    const int unitCol = 27 * column - 3;
    ui_.printAt(cutAt(nutrientUnit(t1_, s), unitCol, column < kColumns ? 27 * column : kCols),
                row + 2, unitCol);
}

LoopEnd AllowanceEditor::editingLoop() {
    const HelpScope help(ui_, {"allowance-values",
                               "RDA Values",
                               {{"Number", "The marked value, then Enter"},
                                {"Space or -", "The marked value has no data"},
                                {"Arrows", "Another value"},
                                {"N", "Rename the allowance set"},
                                {"P", "Show the values again"},
                                {"Enter", "Done (on an empty entry)"},
                                {"Esc", "Back to the allowance type"},
                                {"Bksp", "One place back"}}});
    int c = 1, i = 1;
    while (true) {
        const int s = allowanceGridSlot(c, i);
        if (s > kLastSlot) return LoopEnd::RunOut;
        const int markRow = i + 2, markCol = 27 * c - 26;
        ui_.printAt(">", markRow, markCol, kReverseAttribute);
        ui_.printAt(std::string(78, ' '), 24, 2, ui_.normalAttribute());
        std::string prompt = "<Esc>=Back up   " + kEnterSymbol +
                             "=End    P)rint   N)ame   Value for " +
                             nutrientLabel(t1_, s).substr(0, 14) + ": ";
        FieldSpec field = fieldAfterPrompt(ui_, prompt, 24, 2, 6);
        field.limit = kValueLimit;
        field.context = FieldContext::ChangeName;
        FieldResult r = inputField(ui_, field);
        const Key& end = r.endKey;
        if (end.isChar('*')) {
            ui_.beep();
            continue;
        }
        ui_.printAt(" ", markRow, markCol, ui_.normalAttribute());

        auto nextCell = [&] {
            if (++i > kRows) {
                i = 1;
                ++c;
            }
        };
        if ((end.isChar(' ') && r.text.empty()) || r.text == "-") {
            state_.allowances.values[s] = -1;
            showCell(c, i);
            if (c == kColumns && i == kRows) return LoopEnd::RunOut;
            nextCell();
            continue;
        }
        if (r.escape) return LoopEnd::Escape;
        if (end.isChar('N') || end.isChar('n')) return LoopEnd::Rename;
        if (end.isChar('P') || end.isChar('p')) return LoopEnd::Print;
        if (r.empty) return LoopEnd::Done;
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
                    ui_.beep();
                    continue;
            }
        }
        if (r.value == 0) {
            ui_.beep();
            continue;
        }
        state_.allowances.values[s] = r.value < 0 ? -1.0f : static_cast<float>(r.value);
        showCell(c, i);
        if (c == kColumns && i == kRows) return LoopEnd::RunOut;
        nextCell();
    }
}

void AllowanceEditor::run() {
    if (!typePrompt()) return;
    fullDisplay();
    while (true) {
        switch (editingLoop()) {
            case LoopEnd::Escape:
                if (!typePrompt()) return;
                fullDisplay();
                break;
            case LoopEnd::Rename:
                renameAllowanceSet(session_, state_, entryTitle(state_.menus, 'Q'));
                return;
            case LoopEnd::Print: {
                // The set with its values goes to a report; its path stays on row 25.
                std::string line = reports::printFromScreen(
                    session_.options.dataDir,
                    reports::buildAllowanceReport(state_.allowances, t1_, session_.today()),
                    std::nullopt, 80);
                fullDisplay();
                ui_.printAt(padRight(line, 80), 25, 1, ui_.brightAttribute());
                break;
            }
            case LoopEnd::Done:
                return;
            case LoopEnd::RunOut:
                break;
        }
    }
}

}  // namespace

int allowanceGridSlot(int column, int row) {
    return row + 2 + 20 * (column - 1);
}

void runAllowanceSelection(Session& session, DietState& state) {
    AllowanceEditor(session, state).run();
}

}  // namespace dietrix::diet
