#include "fitness/special_instructions.h"

#include "common/console.h"
#include "common/help.h"
#include "fitness/layout.h"

namespace dietrix::fitness {

namespace {

constexpr int kTopRow = 3;
constexpr int kBottomRow = 24;
constexpr int kLastCol = 75;

bool refusedCode(uint8_t c) {
    return c == 0 || (c >= 9 && c <= 12) || (c >= 28 && c <= 31);
}

}  // namespace

void specialInstructions(Ui& ui, const InstructionsDone& whenDone) {
    ui.setNormal();
    ui.clearScreen();
    ui.setBright();
    centredLine(ui, "Special Instructions", 1);
    row25Line(ui, "Please enter instructions.  Press <Esc> when finished.");
    ui.setNormal();
    Screen& s = ui.screen;
    ui.moveCursor(kTopRow, 1);
    ui.showCursor(true);
    Console console(ui);
    const HelpScope help(ui, {"special-instructions",
                              "Special Instructions",
                              {{"Typing", "Goes in at the cursor"},
                               {"Arrows", "Move the cursor"},
                               {"Esc", "Finished"}}});
    while (true) {
        Key k = ui.readKey();
        if (k.extended()) {
            switch (k.scan) {
                case scan::Right:
                    if (s.cursorCol >= kLastCol)
                        ui.beep();
                    else
                        ++s.cursorCol;
                    break;
                case scan::Left:
                    if (s.cursorCol <= 1)
                        ui.beep();
                    else
                        --s.cursorCol;
                    break;
                case scan::Up:
                    if (s.cursorRow <= kTopRow)
                        ui.beep();
                    else
                        --s.cursorRow;
                    break;
                case scan::Down:
                    if (s.cursorRow >= kBottomRow)
                        ui.beep();
                    else
                        ++s.cursorRow;
                    break;
                case scan::Home:
                    s.cursorCol = 1;
                    break;
                case scan::End:
                    s.cursorCol = kLastCol - 1;
                    break;
                case scan::PgUp:
                    s.cursorRow = kTopRow;
                    break;
                case scan::PgDn:
                    s.cursorRow = kBottomRow;
                    break;
                default:
                    ui.beep();
                    break;
            }
            continue;
        }
        const uint8_t c = k.code;
        if (c == keycode::Esc) break;
        if (refusedCode(c)) {
            ui.beep();
            continue;
        }
        if (c == keycode::Backspace) {
            // Back one place, taking the character there with it.
            if (s.cursorCol <= 1) {
                ui.beep();
            } else {
                --s.cursorCol;
                s.putChar(' ', s.cursorRow, s.cursorCol, ui.attr);
            }
            continue;
        }
        if (c == keycode::Enter) {
            // The writing area ends at row 24; row 25 holds the hint.
            if (s.cursorRow >= kBottomRow) {
                ui.beep();
            } else {
                console.newline();
            }
            continue;
        }
        if (s.cursorCol >= kLastCol) {
            ui.beep();
            continue;
        }
        console.print(std::string(1, static_cast<char>(c)));
    }
    std::vector<std::string> typed;
    for (int row = kTopRow; row <= kBottomRow; ++row) {
        std::string line = s.text(row, 1, kLastCol);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
        typed.push_back(line);
    }
    ui.clearScreen();
    ui.showCursor(false);
    blankRow(ui, 25);
    if (whenDone) {
        std::string shown = whenDone(typed);
        ui.printAt(shown, 12, std::max(1, centredColumn(shown)));
    }
    ui.readKey();
    ui.showCursor(true);
}

}  // namespace dietrix::fitness
