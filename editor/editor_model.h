#pragma once
// The comments editor apart from its drawing: the text, the current line and cursor column, the
// top line of the window and the insert flag, changed one key at a time.
#include <algorithm>
#include <string>
#include <vector>

#include "common/commands.h"
#include "common/common_area.h"
#include "common/keys.h"
#include "editor/comment_text.h"

namespace dietrix::editor {

// The text window: rows 5 to 21 of the screen.
constexpr int kFirstRow = 5;
constexpr int kWindowRows = 17;
constexpr int kLastRow = kFirstRow + kWindowRows - 1;

// Room of the comment table (entries 1-100).
constexpr int kTableLines = 100;

constexpr uint8_t kCtrlY = 25;

// What a key asks of the screen besides showing the new state.
struct Outcome {
    bool beep = false;
    bool limitMessage = false;  // the comment table is (nearly) full
    bool leave = false;         // Esc: the open line is committed; hand back
    bool readText = false;      // F9: a text of texts/ is to be chosen and read in
};

class EditorModel {
  public:
    // Starts on the comment lines with the last stored line taken back as the open line, the
    // cursor on line 1, column 1, in Insert mode.
    explicit EditorModel(const ReportComments& comments);

    Outcome press(Key key);

    // The editor's keys as help lists them.
    static std::vector<KeyRow> keyRows();

    // Inserts `lines` as stored lines before the cursor line and puts the cursor on the first of
    // them. Refused (false, nothing changes) when the lines would not all fit with the open line.
    bool insertLines(const std::vector<std::string>& lines);
    // How many lines `insertLines` would take now.
    int roomForLines() const { return std::max(0, limit_ - 1 - count()); }

    // Writes the text back as stored lines (a non-empty open line as the last of them).
    void saveTo(ReportComments& comments) const;

    const CommentText& text() const { return text_; }
    int count() const { return text_.count(); }
    int currentLine() const { return line_; }  // 1 .. count() + 1
    int top() const { return top_; }           // the line on the first window row
    int column() const { return col_; }        // 1 .. 77
    int row() const { return kFirstRow + line_ - top_; }
    bool insertMode() const { return insert_; }
    int lineLimit() const { return limit_; }
    // Typing and Enter are refused once more than limit - 3 lines are stored.
    bool nearLimit() const { return count() > limit_ - 3; }
    // The line shown on window row r, or null below the open line.
    const std::string* lineOnRow(int r) const;

  private:
    bool onOpenLine() const { return text_.isOpen(line_); }
    int clampedTop(int t) const;
    void settle();

    // The keys with a function of their own; the others type or beep.
    using KeyAction = void (EditorModel::*)(Outcome&);
    static const CommandTable<KeyAction>& keyTable();
    void dispatch(Key key, Outcome& out);
    void home(Outcome&);
    void end(Outcome&);
    void up(Outcome&);
    void down(Outcome&);
    void left(Outcome&);
    void right(Outcome&);
    void toggleInsert(Outcome&);
    void pageUp(Outcome&);
    void pageDown(Outcome&);
    void movePage(int rows);
    void deleteKey(Outcome&);
    void deleteLineKey(Outcome&);
    void backspaceKey(Outcome&);
    void enterKey(Outcome&);
    void leave(Outcome&);
    void readTextKey(Outcome&);
    void typeChar(char ch, Outcome& out);
    void enter();
    void backspace();
    void joinWithLineAbove();
    void deleteAtCursor();
    void deleteLine();

    CommentText text_;
    int line_ = 1;
    int top_ = 1;
    int col_ = 1;
    bool insert_ = true;
    int limit_ = kTableLines;
};

}  // namespace dietrix::editor
