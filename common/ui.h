#pragma once
// The screen and keyboard primitives every program uses: colours, the key reader, and the
// recurring screen furniture (centred line, status line, title box, frames, prompts, message
// screen).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_area.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/terminal.h"

namespace dietrix {

struct HelpTopic;
struct HelpTexts;

// The Enter key as drawn in hints: characters 17, 196, 196, 217.
extern const std::string kEnterSymbol;

class Ui {
  public:
    Ui(Terminal& terminal, Colours& colours, bool monochrome)
        : terminal_(&terminal), colours_(&colours), monochrome_(monochrome) {}

    Screen screen;
    uint8_t attr = 7;   // current attribute, used by print-at callers and by clearing
    int promptRow = 2;  // row of the prompts of the current screen

    bool monochrome() const { return monochrome_; }
    Colours& colours() { return *colours_; }
    Terminal& terminal() { return *terminal_; }

    // Colour settings: each makes its pair current and stores the attribute.
    void setColours(int foreground, int background);
    void setNormal();
    void setBright();
    void setReverse();
    uint8_t normalAttribute() const;
    uint8_t brightAttribute() const;

    // Keys: the screen is shown before the program waits. While a help topic is current, F1
    // shows the help window instead of being read (see common/help.h).
    Key readKey();
    KeyRecord readKeyRecord();  // the key reader: upper-cased key record
    // For a screen that polls between keys: the key, or nothing when F1 showed the help (the
    // screen is as it was and goes back to polling).
    std::optional<Key> readKeyOrHelp();
    bool keyWaiting();
    bool ctrlHeld();
    void beep();

    // Cursor.
    void moveCursor(int row, int col) {
        screen.cursorRow = row;
        screen.cursorCol = col;
    }
    void showCursor(bool visible) { screen.cursorVisible = visible; }

    // Drawing in the current attribute unless one is given.
    void printAt(std::string_view text, int row, int col) { screen.printAt(text, row, col, attr); }
    void printAt(std::string_view text, int row, int col, uint8_t a) {
        screen.printAt(text, row, col, a);
    }
    void clearScreen();  // blanks in the current attribute, cursor to row 1, column 1

    // Help: the topics the screens made current (the last one holds) and the help file, read on
    // the first F1.
    void pushHelpTopic(const HelpTopic* topic) { helpTopics_.push_back(topic); }
    void popHelpTopic(const HelpTopic* topic);
    const HelpTopic* helpTopic() const {
        return helpTopics_.empty() ? nullptr : helpTopics_.back();
    }
    void setHelpFile(std::filesystem::path file);
    // Shows the current topic's window until a key, then restores the screen.
    void showHelp();

  private:
    bool isHelpKey(Key key) const { return key.isScan(scan::F1) && helpTopic() != nullptr; }

    Terminal* terminal_;
    Colours* colours_;
    bool monochrome_;
    std::vector<const HelpTopic*> helpTopics_;
    std::filesystem::path helpFile_;
    std::shared_ptr<const HelpTexts> helpTexts_;
};

// Text helpers.
void upperCase(std::string& text);
int trimmedLength(std::string_view text);
std::string trimRight(std::string_view text);
std::string rightJustify(std::string_view text, int width);
std::string padRight(std::string_view text, int width);  // blanks added up to width; longer stays

// Furniture.
int centredColumn(std::string_view text);  // 40 - round(length / 2)
void blankRow(Ui& ui, int row);
void centredLine(Ui& ui, std::string_view text, int row);
void statusLine(Ui& ui, std::string_view text);
void backUpHint(Ui& ui);
void titleBox(Ui& ui, std::string_view title);
void singleFrame(Ui& ui, int top, int left, int bottom, int right);
void doubleFrame(Ui& ui, int top, int left, int bottom, int right);
void separator(Ui& ui, int row, int left, int right);
void messageScreen(Ui& ui, std::string_view message);

// Clear or scroll the window given by its corners counted from 0 (screen row r is r - 1 here):
// up or down by `lines`, 0 lines clears it. Lines that come in take the normal attribute with the
// blink bit cleared.
void clearOrScrollWindow(Ui& ui, int top0, int left0, int bottom0, int right0, int lines = 0,
                         bool up = true);

struct SavedScreen {
    Screen screen;
};
inline SavedScreen saveScreen(const Ui& ui) {
    return SavedScreen{ui.screen};
}
inline void restoreScreen(Ui& ui, const SavedScreen& saved) {
    ui.screen = saved.screen;
}

}  // namespace dietrix
