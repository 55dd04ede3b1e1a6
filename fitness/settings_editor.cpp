#include "fitness/settings_editor.h"

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"

namespace dietrix::fitness {

namespace {

constexpr int kValueCol = 34;
constexpr int kWidth = 4;

struct SettingRow {
    const char* label;
    const char* meaning;
    int low, high;
    float Settings::*value;  // the kcal per pound are values[0] and values[1]; see valueOf
    int index;               // into Settings::values, or -1 for the member above
};

const SettingRow kRows[4] = {
    {"Kcal per pound lost", "The kcalories a pound of weight lost stands for.", kKcalPerPoundLow,
     kKcalPerPoundHigh, nullptr, 0},
    {"Kcal per pound gained", "The kcalories a pound of weight gained stands for.",
     kKcalPerPoundLow, kKcalPerPoundHigh, nullptr, 1},
    {"Safe floor for women", "No daily intake below it is advised to a woman.", kFloorLow,
     kFloorHigh, &Settings::floorWomen, -1},
    {"Safe floor for men", "No daily intake below it is advised to a man.", kFloorLow, kFloorHigh,
     &Settings::floorMen, -1},
};

float& valueOf(Settings& s, const SettingRow& r) {
    return r.index >= 0 ? s.values[static_cast<size_t>(r.index)] : s.*(r.value);
}

int rowOf(int i) {
    return 6 + 4 * i;
}

const std::string kHint = "<Esc>=Quit    " + kEnterSymbol + "=Accept entry     F10=Save settings";

}  // namespace

void settingsEditor(FitnessState& state) {
    Ui& ui = state.ui;
    const HelpScope help(ui, {"settings-editor",
                              "Change Program Settings",
                              {{"Number", "The value in its range"},
                               {"Enter", "Take it and go to the next value"},
                               {"F10", "Take it and save the settings"},
                               {"Esc", "Leave without saving"},
                               {"Left/Right", "Move along the entry; typing replaces"}}});
    Settings edited = state.settings;
    std::string texts[4];
    screenFrame(ui, "Change Program Settings");
    for (int i = 0; i < 4; ++i) {
        const SettingRow& r = kRows[i];
        texts[i] = numberTextBare(valueOf(edited, r));
        ui.printAt(std::string(r.label) + ":", rowOf(i), 6);
        ui.printAt("(" + std::to_string(r.low) + "-" + std::to_string(r.high) + ")", rowOf(i),
                   kValueCol + kWidth + 3);
        ui.printAt(r.meaning, rowOf(i) + 1, 10);
        ui.setBright();
        ui.printAt(texts[i], rowOf(i), kValueCol);
        ui.setNormal();
    }
    int i = 0;
    while (true) {
        promptLine(ui, kHint);
        ui.setBright();
        EntryResult e = numericEntry(ui, rowOf(i), kValueCol, kWidth, 0, texts[i], true);
        ui.setNormal();
        if (e.escape) return;  // nothing saved
        const SettingRow& r = kRows[i];
        std::optional<long> v = wholeNumber(e.text);
        if (!v || *v < r.low || *v > r.high) {
            ui.beep();
            notice(ui, std::string(r.label) + " must be " + std::to_string(r.low) + " to " +
                           std::to_string(r.high) + ".  ");
            ui.setBright();
            ui.printAt(padRight(texts[i], kWidth + 1), rowOf(i), kValueCol);
            ui.setNormal();
            continue;
        }
        texts[i] = std::to_string(*v);
        valueOf(edited, r) = static_cast<float>(*v);
        ui.setBright();
        ui.printAt(padRight(texts[i], kWidth + 1), rowOf(i), kValueCol);
        ui.setNormal();
        if (!e.endKey.isScan(scan::F10)) {
            i = (i + 1) % 4;
            continue;
        }
        writeSettings(state.dir, edited);
        state.settings = edited;
        // The client in memory is planned with the new values from now on.
        if (state.hasClient()) {
            state.values =
                deriveClientValues(state.client, state.settings, state.values.maintenance);
        }
        notice(ui, "Program settings saved.  ");
        return;
    }
}

}  // namespace dietrix::fitness
