#include "common/console.h"

namespace dietrix {

void Console::lineFeed() {
    Screen& s = ui_.screen;
    if (s.cursorRow >= kRows) {
        s.scrollWindow(1, 1, kRows, kCols, 1, true, ui_.attr);
        s.cursorRow = kRows;
    } else {
        ++s.cursorRow;
    }
}

void Console::print(std::string_view text) {
    Screen& s = ui_.screen;
    for (char ch : text) {
        if (ch == '\r') {
            s.cursorCol = 1;
        } else if (ch == '\n') {
            lineFeed();
        } else {
            if (s.cursorCol > kCols) {
                s.cursorCol = 1;
                lineFeed();
            }
            s.putChar(static_cast<uint8_t>(ch), s.cursorRow, s.cursorCol, ui_.attr);
            ++s.cursorCol;
        }
    }
}

void Console::newline() {
    ui_.screen.cursorCol = 1;
    lineFeed();
}

void Console::tab(int col) {
    Screen& s = ui_.screen;
    if (col < 1) col = 1;
    if (col > kCols) col = kCols;
    if (s.cursorCol > col) newline();
    s.cursorCol = col;
}

}  // namespace dietrix
