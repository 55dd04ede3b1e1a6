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
#include "diet/widgets/allowance_grid.h"
#include "reports/diet_report.h"
#include "reports/screen_print.h"

namespace dietrix::diet {

namespace {

constexpr int kSetsPerPage = 32;

using LoopEnd = AllowanceGridEnd;

class AllowanceEditor {
  public:
    AllowanceEditor(Session& session, DietState& state)
        : session_(session), ui_(session.ui), state_(state), t1_(session.area.tier1) {}

    void run();

  private:
    bool typePrompt();
    void drawAllowanceSets(const std::vector<std::string>& names, int page, int pages);
    void fullDisplay();
    LoopEnd editingLoop() { return editAllowanceGrid(ui_, t1_, state_.allowances.values, true); }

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
    const std::vector<std::string> names = allowanceSetNames(allowanceFileOf(state_.foods));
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
            state_.allowances = readAllowanceSet(allowanceFileOf(state_.foods), number);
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
    drawAllowanceGrid(ui_, t1_, state_.allowances.values,
                      "Print Out and Change Name/Values for " + state_.allowances.title);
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

void runAllowanceSelection(Session& session, DietState& state) {
    AllowanceEditor(session, state).run();
}

}  // namespace dietrix::diet
