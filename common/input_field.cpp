#include "common/input_field.h"

#include <algorithm>

#include "common/numbers.h"

namespace dietrix {

namespace {

bool isListKey(uint8_t s) {
    return s == scan::Home || s == scan::PgUp || s == scan::PgDn || s == scan::End ||
           s == scan::Up || s == scan::Down;
}

bool isFieldExtendedKey(uint8_t s) {
    return isListKey(s) || s == scan::Left || s == scan::Right;
}

void drawField(Ui& ui, const FieldSpec& field, const std::string& text) {
    ui.printAt(std::string(field.width, '\xB0') + " ", field.row, field.col);
    ui.printAt(text, field.row, field.col);
    ui.moveCursor(field.row, field.col);
    ui.showCursor(true);
}

// The starting place of the cursor: never behind the text, never past the last place.
int startCursor(const FieldSpec& field) {
    int pos = std::clamp(field.cursor, 0, static_cast<int>(field.initial.size()));
    return std::min(pos, std::max(field.width - 1, 0));
}

}  // namespace

FieldResult inputField(Ui& ui, const FieldSpec& field) {
    FieldResult res;
    std::string text = field.initial;
    int pos = startCursor(field);
    bool typed = false;
    drawField(ui, field, text);
    auto restart = [&] {
        text = field.initial;
        pos = startCursor(field);
        res.typedInto = false;
        typed = false;
        drawField(ui, field, text);
    };
    while (true) {
        ui.moveCursor(field.row, field.col + pos);
        Key k = ui.readKey();
        const bool ext = k.extended();
        const uint8_t c = k.code;
        if (ext && !isFieldExtendedKey(k.scan)) {
            ui.beep();
            continue;
        }
        if (ext && field.context == FieldContext::Plain && isListKey(k.scan)) continue;
        // A comma separates the words of a food search; elsewhere the text may end up in a file
        // of comma-separated items.
        if (!ext && (c == ';' || (c == ',' && field.context != FieldContext::FoodEntry))) {
            ui.beep();
            continue;
        }
        if (!ext && (c == 0 || (c >= 9 && c <= 12) || (c >= 28 && c <= 31))) {
            ui.beep();
            continue;
        }
        if (field.context == FieldContext::FoodEntry && !ext && c == '*' && text.empty() &&
            field.starEndsField && field.starEndsField()) {
            res.endKey = k;
            return res;
        }
        if (field.context == FieldContext::ChangeName &&
            (ext || c == 'P' || c == 'p' || c == 'N' || c == 'n')) {
            res.endKey = k;
            res.text = trimRight(text);
            res.length = static_cast<int>(res.text.size());
            return res;
        }
        if (field.context == FieldContext::Portion && ext) {
            if (isListKey(k.scan) && k.scan != scan::Up && k.scan != scan::Down) continue;
            res.endKey = k;  // Left, Right, Up, Down go to the portion chooser
            res.text = trimRight(text);
            res.length = static_cast<int>(res.text.size());
            return res;
        }
        if (field.context == FieldContext::FoodEntry && ext && isListKey(k.scan)) {
            if (field.scrollList) field.scrollList(k.scan);
            continue;
        }
        if (ext && k.scan == scan::Right) {
            if (pos >= static_cast<int>(text.size()) || pos >= field.width - 1) {
                ui.beep();
            } else {
                ++pos;
                typed = true;  // moving in the text edits it in place
            }
            continue;
        }
        if ((ext && k.scan == scan::Left) || (!ext && c == keycode::Backspace)) {
            if (pos == 0) {
                ui.beep();
            } else {
                --pos;
                typed = true;
            }
            continue;
        }
        if (ext) continue;  // nothing else is left for an extended key
        if (c == keycode::Enter && !text.empty()) {
            res.value = parseNumber(text);
            res.length = static_cast<int>(text.size());
            ui.printAt(text + std::string(field.width - text.size() + 1, ' '), field.row,
                       field.col);
            res.text = trimRight(text);
            res.length = static_cast<int>(res.text.size());
            res.endKey = k;
            return res;
        }
        if ((c == ' ' || c == '*') && text.empty()) {
            res.endKey = k;
            return res;
        }
        if (c == keycode::Enter) {
            res.empty = true;
            res.endKey = k;
            return res;
        }
        if (c == keycode::Esc) {
            res.escape = true;
            res.endKey = k;
            ui.printAt(std::string(field.width + 1, ' '), field.row, field.col);
            return res;
        }
        if (field.typingReplacesInitial && !typed) {
            text.clear();
            pos = 0;
            drawField(ui, field, text);
        }
        typed = true;
        // A character: echoed at the cursor, replacing the one there or appended.
        res.typedInto = true;
        ui.printAt(std::string(1, static_cast<char>(c)), field.row, field.col + pos);
        if (pos < static_cast<int>(text.size())) {
            text[pos] = static_cast<char>(c);
        } else {
            text += static_cast<char>(c);
        }
        ++pos;
        if (pos >= field.width) pos = field.width - 1;
        if (field.limit > 0 && parseNumber(text) > field.limit) {
            ui.beep();
            restart();
        }
        if (field.afterCharacter) field.afterCharacter(text);
    }
}

std::vector<KeyRow> withFieldKeys(std::vector<KeyRow> rows) {
    rows.push_back({"Left/Right", "Move along the entry; typing replaces"});
    rows.push_back({"Bksp", "One place back"});
    return rows;
}

FieldSpec fieldAfterPrompt(Ui& ui, const std::string& prompt, int row, int col, int width) {
    ui.printAt(prompt, row, col, ui.brightAttribute());
    ui.setNormal();
    FieldSpec field;
    field.row = row;
    field.col = col + static_cast<int>(prompt.size());
    field.width = width;
    return field;
}

FieldResult selectionPrompt(Ui& ui, int promptRow, int width, FieldContext context, double limit) {
    static const std::string kPrompt = "Please enter desired selection: ";
    FieldResult res;
    while (true) {
        blankRow(ui, promptRow);
        FieldSpec field = fieldAfterPrompt(ui, kPrompt, promptRow, 22, width);
        field.context = context;
        field.limit = limit;
        res = inputField(ui, field);
        if (res.escape) break;
        if (res.value < 1 || res.endedByStar()) {
            ui.beep();
            continue;
        }
        break;
    }
    blankRow(ui, promptRow);
    blankRow(ui, 25);
    return res;
}

KeyRecord oneKeyPrompt(Ui& ui, int promptRow) {
    blankRow(ui, promptRow);
    backUpHint(ui);
    ui.setBright();
    centredLine(ui, "Select one: ", promptRow);
    KeyRecord k = ui.readKeyRecord();
    blankRow(ui, 25);
    return k;
}

}  // namespace dietrix
