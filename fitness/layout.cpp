#include "fitness/layout.h"

#include "common/help.h"
#include "common/numbers.h"

namespace dietrix::fitness {

const std::string kPressNow = "Press " + kEnterSymbol + " now.";
const char* const kBackUp = "<Esc>=Back up";
const char* const kMenuPrompt = "Please press letter of desired selection.";
const char* const kNumberPrompt = "Please press number of desired selection.";
const char* const kContinue = "Press <SPACEBAR> to Continue";
const char* const kItemWord = "Activities";
const char* const kNoClient = "No client file in memory.  ";

void box(Ui& ui, int top, int left, int bottom, int right, int sep1, int sep2, int titleRow,
         std::string_view title) {
    clearOrScrollWindow(ui, top - 1, left - 1, bottom - 1, right - 1, 0);
    ui.setNormal();
    std::string line(std::max(0, right - left - 1), '\xC4');
    ui.printAt("\xDA" + line + "\xBF", top, left);
    for (int r = top + 1; r < bottom; ++r) {
        ui.printAt("\xB3", r, left);
        ui.printAt("\xB3", r, right);
    }
    ui.printAt("\xC0" + line + "\xD9", bottom, left);
    for (int sep : {sep1, sep2}) {
        if (sep > 0) ui.printAt("\xC3" + line + "\xB4", sep, left);
    }
    if (!title.empty() && titleRow > 0) {
        ui.setBright();
        int middle = static_cast<int>(roundHalfAway((left + right) / 2.0 - 0.5));
        int col = middle - static_cast<int>(roundHalfAway(title.size() / 2.0));
        ui.printAt(title, titleRow, col);
        ui.setNormal();
    }
}

void screenFrame(Ui& ui, std::string_view title) {
    box(ui, 1, 1, 25, 80, 23, 3, 2, title);
}

void promptLine(Ui& ui, std::string_view text) {
    ui.printAt(std::string(78, ' '), 24, 2);
    ui.setBright();
    int col = centredColumn(text);
    ui.printAt(text, 24, col);
    ui.moveCursor(24, col + static_cast<int>(text.size()));
    ui.showCursor(true);
    ui.setNormal();
}

void message(Ui& ui, std::string_view text) {
    promptLine(ui, text);
    const HelpScope help(ui, {"message", "Message", {{"any key", "Go on"}}});
    ui.readKey();
}

void notice(Ui& ui, std::string_view text) {
    message(ui, std::string(text) + kPressNow);
}

void row25Line(Ui& ui, std::string_view text) {
    statusLine(ui, text);
}

void row25Wait(Ui& ui) {
    blankRow(ui, 25);
    ui.readKey();
}

void printDown(Ui& ui, std::string_view text, int row, int col) {
    for (size_t i = 0; i < text.size(); ++i) {
        ui.printAt(text.substr(i, 1), row + static_cast<int>(i), col);
    }
}

}  // namespace dietrix::fitness
