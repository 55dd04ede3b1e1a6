#pragma once
// The single-line input field with its editing keys, and the prompts built on it.
#include <functional>
#include <string>

#include "common/commands.h"
#include "common/keys.h"
#include "common/ui.h"

namespace dietrix {

// Which list-navigation keys the field honours.
enum class FieldContext {
    Plain,       // plain prompts: Home, PgUp, PgDn, End, Up, Down ignored
    FoodEntry,   // "*" can end the field; Up/Down/PgUp/PgDn/Home/End scroll the diet list
    Portion,     // Left/Right/Up/Down end the field for the portion chooser
    ChangeName,  // P, N or any extended key ends the field at once
};

struct FieldSpec {
    int row = 1;
    int col = 1;
    int width = 1;
    std::string initial;
    int cursor = 0;    // where the cursor starts in the initial text (at most its end)
    double limit = 0;  // largest value accepted; 0 or less: no limit
    FieldContext context = FieldContext::Plain;
    // The first character typed replaces the whole initial text (Enter alone keeps it).
    bool typingReplacesInitial = false;
    // Food entry: whether "*" on an empty field ends it (the diet holds a food), and the diet list
    // scroller that Up, Down, PgUp, PgDn, Home and End are handed to.
    std::function<bool()> starEndsField;
    std::function<void(uint8_t scan)> scrollList;
    // Called after each character typed, with the text so far: a part of the work that the end
    // of the entry will need can be done meanwhile, a part per key (it draws nothing).
    std::function<void(const std::string& text)> afterCharacter;
};

struct FieldResult {
    std::string text;  // trailing blanks removed
    int length = 0;
    double value = 0;
    bool escape = false;
    bool empty = false;
    bool typedInto = false;  // a character was typed (the initial text is no longer untouched)
    Key endKey;              // the key that ended the field
    bool endedByStar() const { return endKey.isChar('*'); }
};

FieldResult inputField(Ui& ui, const FieldSpec& field);

// The field's editing keys as help lists them, after the screen's own.
std::vector<KeyRow> withFieldKeys(std::vector<KeyRow> rows);

// Shows `prompt` bright at row, col and leaves the attribute normal; the field of `width` that
// follows it on the same row.
FieldSpec fieldAfterPrompt(Ui& ui, const std::string& prompt, int row, int col, int width);

// "Please enter desired selection: " on the prompt row; asks again until a value of 1 or more.
// The escape flag of the result is set when Esc ended it. A `limit` above 0 is the largest value
// the field takes (a larger one beeps and starts the field afresh).
FieldResult selectionPrompt(Ui& ui, int promptRow, int width,
                            FieldContext context = FieldContext::Plain, double limit = 0);

// "Select one: " centred on the prompt row with the back-up hint; reads one key.
KeyRecord oneKeyPrompt(Ui& ui, int promptRow);

}  // namespace dietrix
