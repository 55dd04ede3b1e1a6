#include "diet/widgets/list_window.h"

namespace dietrix::diet {

namespace {

constexpr int kHighlightLine = 9;  // Down scrolls once the highlight stands on this line
constexpr int kPageSteps = 16;

}  // namespace

const std::string kScrollLabel = "Scroll [\x18\x19]";
const std::string kUpDownArrows = "[\x18\x19]";

void drawListFrame(Ui& ui) {
    drawListFrame(
        ui, {{"No.", 30}, {"Item#", 34}, {"Food Name", 45}, {"Serving", 65}, {"Portion", 73}});
}

void drawListFrame(Ui& ui, const std::vector<std::pair<std::string, int>>& heads) {
    ui.setNormal();
    singleFrame(ui, kListTop, kListLeft, kListBottom, kListRight);
    for (const auto& [text, col] : heads) ui.printAt(text, kListTop, col, kReverseAttribute);
}

void listLabel(Ui& ui, const std::string& text, int col) {
    ui.printAt(text, kListBottom, col, kReverseAttribute);
}

void clearHelpArea(Ui& ui) {
    ui.setNormal();
    for (int row = 4; row <= 22; ++row) ui.printAt(std::string(27, ' '), row, 1);
}

void PickList::drawLine(int line) {
    const int entry = top_ + line - 1;
    const int row = kListFirstRow + line - 1;
    ui_.printAt(std::string(kListWidth, ' '), row, kListColumn, ui_.normalAttribute());
    if (entry < 1 || entry > count_) return;
    // A line is cut at the window's right side (a long category name, say).
    ui_.printAt(lineText_(entry).substr(0, kListWidth), row, kListColumn,
                entry == highlight_ ? kReverseAttribute : ui_.normalAttribute());
}

void PickList::draw() {
    for (int line = 1; line <= kListHeight; ++line) drawLine(line);
}

void PickList::down() {
    if (highlight_ >= count_) return;
    if (highlight_ - top_ + 1 < kHighlightLine) {
        ++highlight_;
    } else {
        ++top_;
        ++highlight_;
    }
}

void PickList::up() {
    if (top_ > 1) {
        --top_;
        --highlight_;
    } else if (highlight_ > 1) {
        --highlight_;
    }
}

std::vector<KeyRow> pickListKeyRows() {
    return {{"Up/Down", "The next or the last entry"},
            {"PgUp/PgDn", "Sixteen entries back or on"},
            {"Home/End", "The first or the last entries"}};
}

PickList::Outcome PickList::handle(const Key& key, const std::function<bool(const Key&)>& selects) {
    if (key.isChar(keycode::Esc)) return Outcome::Escape;
    if (key.extended()) {
        switch (key.scan) {
            case scan::Down:
                down();
                break;
            case scan::Up:
                up();
                break;
            case scan::PgDn:
                for (int i = 0; i < kPageSteps; ++i) down();
                break;
            case scan::PgUp:
                for (int i = 0; i < kPageSteps; ++i) up();
                break;
            case scan::Home:
                home();
                break;
            case scan::End:
                if (count_ <= kListHeight) {
                    for (int i = 0; i < kPageSteps; ++i) down();
                } else {
                    top_ = count_ - 9;
                    highlight_ = count_;
                }
                break;
            default:
                return Outcome::Refused;
        }
        draw();
        return Outcome::Moved;
    }
    if (count_ > 0 && selects(key)) return Outcome::Select;
    return Outcome::Refused;
}

}  // namespace dietrix::diet
