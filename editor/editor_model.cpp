#include "editor/editor_model.h"

#include <algorithm>

#include "editor/line_text.h"

namespace dietrix::editor {

EditorModel::EditorModel(const ReportComments& comments) {
    // A limit outside the table's room would let the table overflow; it falls back to the room.
    if (comments.maxLines >= 1 && comments.maxLines <= kTableLines) limit_ = comments.maxLines;
    const int n = std::clamp(comments.count, 0, kTableLines);
    text_.stored.assign(comments.lines.begin() + 1, comments.lines.begin() + 1 + n);
    // Between programs all text is in the stored lines; the last of them is worked on again.
    if (n > 0) text_.reopenLast();
}

void EditorModel::saveTo(ReportComments& comments) const {
    std::vector<std::string> lines = text_.stored;
    if (!text_.open.empty()) lines.push_back(text_.open);
    comments.count = static_cast<int>(lines.size());
    comments.lines[0].clear();
    for (int i = 1; i <= kTableLines; ++i) {
        comments.lines[i] = i <= comments.count ? lines[i - 1] : std::string();
    }
}

const std::string* EditorModel::lineOnRow(int r) const {
    const int n = top_ + r - kFirstRow;
    if (n < 1 || n > count() + 1) return nullptr;
    return &text_.line(n);
}

int EditorModel::clampedTop(int t) const {
    // The last window shows the open line on its bottom row.
    return std::max(1, std::min(t, count() - (kWindowRows - 2)));
}

// After every key: the cursor stays within its line (at most on column 77) and the window follows
// the cursor by the rows it left it.
void EditorModel::settle() {
    line_ = std::clamp(line_, 1, count() + 1);
    const int end = static_cast<int>(text_.line(line_).size()) + 1;
    col_ = std::clamp(col_, 1, std::min(end, kLineText));
    if (line_ < top_) top_ = line_;
    if (line_ > top_ + kWindowRows - 1) top_ = line_ - (kWindowRows - 1);
    top_ = std::max(top_, 1);
}

Outcome EditorModel::press(Key key) {
    Outcome out;
    const bool refusedNearLimit = !key.extended() && key.code != kCtrlY &&
                                  key.code != keycode::Esc && key.code != keycode::Backspace;
    if (refusedNearLimit && nearLimit()) {
        out.limitMessage = true;
        return out;
    }
    const EditorModel before = *this;
    dispatch(key, out);
    settle();
    // The table never runs full: one entry stays free for the open line. Only long words can push
    // a re-flow this far; the key is then refused as a whole.
    if (count() > kTableLines - 1 && count() > before.count()) {
        *this = before;
        return Outcome{false, true, false};
    }
    if (refusedNearLimit && nearLimit()) out.limitMessage = true;
    return out;
}

void EditorModel::home(Outcome&) {
    top_ = 1;
    line_ = 1;
    col_ = 1;
}

void EditorModel::end(Outcome&) {
    top_ = clampedTop(count());
    line_ = count() + 1;
    col_ = static_cast<int>(text_.open.size()) + 1;
}

void EditorModel::up(Outcome&) {
    if (line_ > 1) --line_;
}

void EditorModel::down(Outcome&) {
    if (onOpenLine()) return;
    if (line_ == count() && col_ > static_cast<int>(text_.open.size()) + 1) return;
    ++line_;
}

void EditorModel::left(Outcome&) {
    if (col_ > 1) {
        --col_;
    } else if (line_ > 1) {
        // From the top row the window moves up and the cursor stays on column 1.
        col_ = row() == kFirstRow ? 1 : static_cast<int>(text_.line(line_ - 1).size()) + 1;
        --line_;
    }
}

void EditorModel::right(Outcome&) {
    if (onOpenLine()) {
        if (col_ <= static_cast<int>(text_.open.size())) ++col_;
    } else if (col_ >= kLineText || col_ > static_cast<int>(text_.line(line_).size())) {
        ++line_;
        col_ = 1;
    } else {
        ++col_;
    }
}

void EditorModel::toggleInsert(Outcome&) {
    insert_ = !insert_;
}

void EditorModel::pageDown(Outcome&) {
    movePage(kWindowRows);
}
void EditorModel::pageUp(Outcome&) {
    movePage(-kWindowRows);
}

void EditorModel::movePage(int rows) {
    top_ = clampedTop(top_ + rows);
    line_ = top_;
    col_ = 1;
}

void EditorModel::deleteKey(Outcome&) {
    deleteAtCursor();
}
void EditorModel::deleteLineKey(Outcome&) {
    deleteLine();
}
void EditorModel::backspaceKey(Outcome&) {
    backspace();
}
void EditorModel::enterKey(Outcome&) {
    enter();
}

void EditorModel::leave(Outcome& out) {
    if (!text_.open.empty()) {
        text_.stored.push_back(std::move(text_.open));
        text_.open.clear();
    }
    out.leave = true;
}

void EditorModel::readTextKey(Outcome& out) {
    out.readText = true;
}

bool EditorModel::insertLines(const std::vector<std::string>& lines) {
    if (static_cast<int>(lines.size()) > roomForLines()) return false;
    const int at = line_;
    for (size_t k = 0; k < lines.size(); ++k) {
        text_.insertStored(at + static_cast<int>(k), lines[k]);
    }
    line_ = at;
    col_ = 1;
    settle();
    return true;
}

const CommandTable<EditorModel::KeyAction>& EditorModel::keyTable() {
    static const CommandTable<KeyAction> table = {
        {{Key::ext(scan::Up)}, "Line up", &EditorModel::up},
        {{Key::ext(scan::Down)}, "Line down", &EditorModel::down},
        {{Key::ext(scan::Left)}, "Column left", &EditorModel::left},
        {{Key::ext(scan::Right)}, "Column right", &EditorModel::right},
        {{Key::ext(scan::Home)}, "First line of the text", &EditorModel::home},
        {{Key::ext(scan::End)}, "End of the text", &EditorModel::end},
        {{Key::ext(scan::PgUp)}, "Window up a page", &EditorModel::pageUp},
        {{Key::ext(scan::PgDn)}, "Window down a page", &EditorModel::pageDown},
        {{Key::ext(scan::Ins)}, "Insert or overwrite", &EditorModel::toggleInsert},
        {{Key::ext(scan::Del)}, "Delete the character at the cursor", &EditorModel::deleteKey},
        {{Key::ch(keycode::Backspace)},
         "Delete the character before it",
         &EditorModel::backspaceKey},
        {{Key::ch(keycode::Enter)}, "New line", &EditorModel::enterKey},
        {{Key::ch(kCtrlY)}, "Delete the line", &EditorModel::deleteLineKey},
        {{Key::ext(scan::F9)}, "Read in a text from disk", &EditorModel::readTextKey},
        {{Key::ch(keycode::Esc)}, "Back to the diet program's menu", &EditorModel::leave},
    };
    return table;
}

std::vector<KeyRow> EditorModel::keyRows() {
    return dietrix::keyRows(keyTable());
}

// A key of the table does its function; any other extended key beeps, any other
// character is typed, but control codes outside the ranges below beep.
void EditorModel::dispatch(Key key, Outcome& out) {
    if (!key.extended()) {
        const uint8_t code = key.code;
        const bool accepted = code > 31 || (code > 12 && code < 28) || (code > 0 && code < 9);
        if (!accepted) {
            out.beep = true;
            return;
        }
    }
    if (const auto* command = findCommand(keyTable(), key)) {
        (this->*(command->action))(out);
    } else if (key.extended()) {
        out.beep = true;
    } else {
        typeChar(static_cast<char>(key.code), out);
    }
}

namespace {

void overwriteAt(std::string& line, int col, char ch) {
    if (col <= static_cast<int>(line.size())) {
        line[col - 1] = ch;
    } else {
        line.push_back(ch);
    }
}

}  // namespace

void EditorModel::typeChar(char ch, Outcome& out) {
    const int c = col_;
    Spot typed{line_, c - 1};  // where the typed character ends up
    if (onOpenLine()) {
        if (insert_) {
            text_.open.insert(c - 1, 1, ch);
            typed = wrapOpenLine(text_, c - 1);
        } else {
            overwriteAt(text_.open, c, ch);
            if (c >= kLineText) {
                if (count() + 1 > limit_ - 3) {
                    // No room for the line the wrap would store: the open line keeps all its
                    // text and the cursor stays on the character just typed.
                    out.limitMessage = true;
                    return;
                }
                typed = wrapOpenLine(text_, c - 1);
            }
        }
    } else {
        std::string& line = text_.line(line_);
        bool split = false;
        if (insert_) {
            line.insert(c - 1, 1, ch);
            split = mustSplit(line);
        } else {
            overwriteAt(line, c, ch);
            // Typing on the last column wraps the line, unless it is one long word.
            split = c >= kLineText && wrapPosition(line) < kLineText;
        }
        if (split) {
            const int p = wrapPosition(line);
            std::string carry = line.substr(p);
            line.resize(p);
            const int inCarry = c - 1 >= p ? c - 1 - p : -1;
            const Spot moved = reflowForward(text_, line_, std::move(carry), inCarry);
            if (inCarry >= 0) typed = moved;
        }
    }
    // The cursor follows the typed character; past the last column it goes to the next row.
    line_ = typed.line;
    col_ = typed.index + 2;
    if (col_ > kLineText) {
        ++line_;
        col_ = 1;
    }
}

void EditorModel::enter() {
    std::string& line = text_.line(line_);
    const bool open = onOpenLine();
    if (insert_ || open) {
        // Insert mode breaks the line at the cursor; Overwrite on the open line stores all of it.
        const size_t cut = insert_ ? static_cast<size_t>(col_ - 1) : line.size();
        std::string head = line.substr(0, cut);
        std::string rest = line.substr(cut);
        if (static_cast<int>(head.size()) < kLineText) head.push_back(kParagraphMark);
        if (open) {
            text_.stored.push_back(std::move(head));
            text_.open = std::move(rest);
        } else {
            line = std::move(head);
            text_.insertStored(line_ + 1, std::move(rest));
        }
    }
    ++line_;
    col_ = 1;
}

void EditorModel::backspace() {
    if (col_ == 1 && row() == kFirstRow) {
        if (line_ == 1) return;
        --top_;  // the window first moves up a line; the cursor keeps to its line
    }
    if (onOpenLine()) {
        if (text_.open.empty()) {
            if (count() == 0) return;
            text_.reopenLast();
            --line_;
            col_ = static_cast<int>(text_.open.size()) + 1;
        } else if (col_ > 1) {
            text_.open.erase(col_ - 2, 1);
            --col_;
        } else if (isBlankLine(text_.line(line_ - 1))) {
            text_.removeStored(line_ - 1);
            --line_;
        } else {
            joinWithLineAbove();
            reflowBackward(text_, line_);
        }
        return;
    }
    std::string& line = text_.line(line_);
    if (isBlankLine(line)) {
        text_.removeStored(line_);
        col_ = 1;
    } else if (col_ == 1 && isBlankLine(text_.line(line_ - 1))) {
        text_.removeStored(line_ - 1);
        --line_;
    } else if (col_ == 1) {
        joinWithLineAbove();
    } else {
        line.erase(col_ - 2, 1);
        --col_;
    }
    reflowBackward(text_, line_);
}

// Backspace on column 1: the leading words of this line that fit move to the end of the line
// above, and the cursor goes to the join (the end of that line when nothing fits).
void EditorModel::joinWithLineAbove() {
    std::string& above = text_.line(line_ - 1);
    std::string& here = text_.line(line_);
    const int room = kLineText - static_cast<int>(above.size());
    const std::string_view words = leadingWords(here, room);
    const int join = static_cast<int>(above.size()) + 1;
    if (!words.empty() && static_cast<int>(words.size()) < room) {
        above.append(words);
        here.erase(0, words.size());
        // A stored line that moved up as a whole leaves no empty line behind.
        if (here.empty() && !onOpenLine()) text_.removeStored(line_);
    }
    --line_;
    col_ = join;
}

void EditorModel::deleteAtCursor() {
    std::string& line = text_.line(line_);
    if (onOpenLine()) {
        if (col_ <= static_cast<int>(line.size())) line.erase(col_ - 1, 1);
        return;
    }
    if (isBlankLine(line)) {
        text_.removeStored(line_);
        return;
    }
    // Deleting a paragraph mark joins the paragraph with the next one.
    if (col_ <= static_cast<int>(line.size())) line.erase(col_ - 1, 1);
    reflowBackward(text_, line_);
}

void EditorModel::deleteLine() {
    if (onOpenLine()) {
        text_.open.clear();
    } else {
        text_.removeStored(line_);
    }
    col_ = 1;
}

}  // namespace dietrix::editor
