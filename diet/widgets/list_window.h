#pragma once
// The list window of the food entry screen (rows 4-22, columns 28-80) and the highlighted list
// that the search results and the food categories are chosen from.
#include <functional>
#include <string>

#include "common/commands.h"
#include "common/ui.h"

namespace dietrix::diet {

constexpr int kListTop = 4;  // frame rows and columns
constexpr int kListBottom = 22;
constexpr int kListLeft = 28;
constexpr int kListRight = 80;
constexpr int kListFirstRow = 5;  // 17 list lines on rows 5-21 from column 29
constexpr int kListHeight = 17;
constexpr int kListColumn = 29;
constexpr int kListWidth = 51;  // columns 29-79

// "Scroll [" + the up and down arrows + "]".
extern const std::string kScrollLabel;
// "[" + up and down arrows + "]", as in the help texts.
extern const std::string kUpDownArrows;

// The frame with the food column heads in reverse colours on row 4.
void drawListFrame(Ui& ui);
// The frame with heads of one's own: (text, column) pairs.
void drawListFrame(Ui& ui, const std::vector<std::pair<std::string, int>>& heads);

// Writes a label in reverse colours on the frame's bottom row.
void listLabel(Ui& ui, const std::string& text, int col);

// Blanks the left side of the food entry screen (rows 4-22, columns 1-27).
void clearHelpArea(Ui& ui);

// A list of `count` entries shown 17 lines at a time with one highlighted entry. Down moves the
// highlight to line 9 and then scrolls the entries up under it until the last entry stands on
// line 9; Up scrolls the entries back down until the first one is on line 1 and then moves the
// highlight up; PgDn and PgUp are 16 such steps; Home starts again from entry 1; End shows the last
// ten entries with the last one highlighted on line 10 (PgDn when the whole list fits).
// The list's keys as help lists them, before the keys that choose an entry.
std::vector<KeyRow> pickListKeyRows();

class PickList {
  public:
    using LineText = std::function<std::string(int entry)>;  // entry 1 to count

    PickList(Ui& ui, int count, LineText lineText)
        : ui_(ui), count_(count), lineText_(std::move(lineText)) {}

    enum class Outcome { Select, Escape, Refused, Moved };

    void draw();  // every line, the highlighted one in reverse colours
    // One key: a movement key moves and redraws; Esc and the `selects` keys end the choice.
    Outcome handle(const Key& key, const std::function<bool(const Key&)>& selects);

    int highlight() const { return highlight_; }
    int top() const { return top_; }
    void home() {
        top_ = 1;
        highlight_ = 1;
    }

  private:
    void down();
    void up();
    void drawLine(int line);

    Ui& ui_;
    int count_;
    LineText lineText_;
    int top_ = 1;        // entry shown on line 1
    int highlight_ = 1;  // highlighted entry
};

}  // namespace dietrix::diet
