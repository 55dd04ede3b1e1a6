#include "fitness/numeric_entry.h"

#include "common/numbers.h"

namespace dietrix::fitness {

namespace {

bool refusedCode(uint8_t c) {
    return c == 0 || (c >= 9 && c <= 12) || (c >= 28 && c <= 31);
}

}  // namespace

std::vector<KeyRow> withEntryKeys(std::vector<KeyRow> rows) {
    rows.push_back({"Enter/F10", "Take the number"});
    rows.push_back({"Esc", "Back up one step"});
    rows.push_back({"Left/Right", "Move along the entry; typing replaces"});
    rows.push_back({"Bksp", "One place back"});
    return rows;
}

namespace {

EntryResult entryLine(Ui& ui, int row, int col, int width, double limit, const std::string& initial,
                      bool typingReplaces, bool separators) {
    EntryResult r;
    std::string text;
    int pos = 0;
    bool untouched = true;  // no key taken since the initial text was shown
    auto start = [&] {
        text = initial;
        pos = 0;
        untouched = true;
        ui.printAt(std::string(width, '\xB0') + " ", row, col);
        ui.printAt(text, row, col);
        ui.showCursor(true);
    };
    start();
    while (true) {
        ui.moveCursor(row, col + pos);
        Key k = ui.readKey();
        const bool first = untouched;
        untouched = false;
        if (k.extended()) {
            if (k.scan == scan::Right) {
                if (pos >= static_cast<int>(text.size()) || pos == width - 1) {
                    ui.beep();
                } else {
                    ++pos;
                }
                continue;
            }
            if (k.scan == scan::Left) {
                if (pos == 0) {
                    ui.beep();
                } else {
                    --pos;
                }
                continue;
            }
            if (k.scan != scan::F10) {
                ui.beep();
                continue;
            }
        } else if ((!separators && (k.code == ';' || k.code == ',')) || refusedCode(k.code)) {
            ui.beep();
            continue;
        } else if (k.code == keycode::Backspace) {
            if (pos == 0) {
                ui.beep();
            } else {
                --pos;
            }
            continue;
        }
        r.endKey = k;
        bool enter = k.isScan(scan::F10) || k.isChar(keycode::Enter);
        if (enter && !text.empty()) {
            r.value = parseNumber(text);
            int rest = width - static_cast<int>(text.size()) + 1;
            ui.printAt(text + std::string(std::max(0, rest), ' '), row, col);
            r.text = trimRight(text);
            return r;
        }
        if (enter || (k.isChar(' ') && text.empty()) || k.isChar(keycode::Esc)) {
            r.empty = enter;
            r.escape = k.isChar(keycode::Esc);
            r.value = 1;
            return r;
        }
        // Typed: replaces the character under the cursor, or is added behind the text.
        char ch = static_cast<char>(k.code);
        if (typingReplaces && first) {
            text.clear();
            ui.printAt(std::string(width, '\xB0'), row, col);
        }
        if (pos < static_cast<int>(text.size())) {
            text[pos] = ch;
        } else {
            text += ch;
        }
        ui.printAt(std::string(1, ch), row, col + pos);
        if (pos < width - 1) ++pos;
        if (limit > 0 && parseNumber(text) > limit) {
            ui.beep();
            start();
        }
    }
}

}  // namespace

EntryResult numericEntry(Ui& ui, int row, int col, int width, double limit,
                         const std::string& initial, bool typingReplaces) {
    return entryLine(ui, row, col, width, limit, initial, typingReplaces, false);
}

EntryResult textEntry(Ui& ui, int row, int col, int width, const std::string& initial,
                      bool typingReplaces) {
    return entryLine(ui, row, col, width, 0, initial, typingReplaces, true);
}

}  // namespace dietrix::fitness
