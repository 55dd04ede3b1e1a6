#pragma once
// The one-line entry of the visit prompts: a field of shaded places on the prompt row with an
// initial text, the editing keys of the client field editor and an optional upper limit.
#include <string>

#include "common/commands.h"
#include "common/keys.h"
#include "common/ui.h"

namespace dietrix::fitness {

struct EntryResult {
    std::string text;  // trailing blanks removed
    double value = 0;  // 1 when the entry ended without a text
    bool escape = false;
    bool empty = false;  // Enter or F10 on an empty text
    Key endKey;

    // A blank pressed on an empty text: the caller shows its list again.
    bool blank() const { return !escape && !empty && text.empty() && endKey.isChar(' '); }
};

// The entry line's keys as help lists them, after the screen's own.
std::vector<KeyRow> withEntryKeys(std::vector<KeyRow> rows);

// A value typed above `limit` (when it is above 0) beeps and starts the entry afresh. With
// `typingReplaces`, a character typed before any other key replaces the whole initial text, so
// that a shown value is kept by Enter or typed anew.
EntryResult numericEntry(Ui& ui, int row, int col, int width, double limit,
                         const std::string& initial, bool typingReplaces = false);

// The same line for a name: commas and semicolons are typed like any character, and no limit.
EntryResult textEntry(Ui& ui, int row, int col, int width, const std::string& initial,
                      bool typingReplaces = false);

}  // namespace dietrix::fitness
