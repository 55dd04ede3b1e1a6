#include "fitness/client_data_screen.h"

#include <cmath>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/dates.h"
#include "fitness/layout.h"

namespace dietrix::fitness {

namespace {

constexpr int kFieldCol = 41;

int fieldRow(int field) {
    return field + 4;
}

struct Label {
    int col;
    const char* text;
};
// Field k's label is on row k + 4.
const Label kLabels[kFieldCount] = {
    {26, "Starting Date:"},
    {35, "Name:"},
    {30, "Sex (M/F):"},
    {28, "Age (18-99):    Years"},
    {25, "Height (48-84):    Inches"},
    {15, "Starting Weight (80-400):     Pounds"},
    {25, "Desired Weight:     Pounds"},
    {7, "Resting Energy Expenditure (REE):      Kcals"},
    {17, "REE for Desired Weight:      Kcals"},
    {16, "Activity Factor (0-200):    % of REE"},
    {3, "Kcals/Day to Maintain Current Weight:      Kcals"},
    {9, "Number of Days to Achieve Goal:"},
    {9, "Change in Daily Diet Kcalories:"},
};

struct ActivityLevel {
    int percent;
    const char* label;
    const char* description;
};
const ActivityLevel kLevels[5] = {
    {30, "VERY LIGHT -", "Sit, study, talk, little walking or activities."},
    {55, "LIGHT -", "Typing, teaching, lab/shop work, some walking."},
    {65, "MODERATE -", "Walking, gardening, cycling, tennis, dancing, skiing."},
    {100, "HEAVY -", "Heavy manual digging, tree felling, climbing, football, soccer."},
    {130, "EXCEPTIONAL -", "Doing moderate and heavy activities at least 8 hours a day."},
};

// Ends the editor: Esc, or F10 (the whole screen accepted).
enum class EditorEnd { Quit, AcceptScreen };

class ClientDataEditor {
  public:
    explicit ClientDataEditor(FitnessState& s) : st_(s), ui_(s.ui) {}

    void drawScreen() {
        for (int k = 1; k <= kFieldCount; ++k)
            ui_.printAt(kLabels[k - 1].text, fieldRow(k), kLabels[k - 1].col);
        promptLine(ui_, "<Esc>=Quit    <Backspace>=Edit    " + kEnterSymbol +
                            "=Accept entry     F10=Accept screen");
        ui_.setBright();
        for (int k = 1; k <= kFieldCount; ++k)
            ui_.printAt(client().field(k), fieldRow(k), kFieldCol);
        ui_.printAt("Client #" + std::to_string(client().number), 5, 66);
        ui_.setNormal();
    }

    EditorEnd run(int startField) {
        const HelpScope help(ui_, {"client-data",
                                   "Client Data",
                                   {{"Typing", "Goes over the field at the cursor"},
                                    {"Enter", "Accept the entry; the next field"},
                                    {"F10", "Accept the whole screen"},
                                    {"Right", "One place on; at the end, the next field"},
                                    {"Left/Bksp", "One place back; at the start, the field above"},
                                    {"Esc", "Quit the screen"}}});
        field_ = startField;
        while (true) {
            std::string buffer = client().field(field_);
            const int width = fieldWidth(field_);
            const int row = fieldRow(field_);
            ui_.printAt(padRight(buffer, width), row, kFieldCol);
            ui_.showCursor(true);
            int pos = 0;
            bool acceptAll = false;
            bool next = false;  // leave the key loop for step 1 of field_
            while (!next) {
                ui_.moveCursor(row, kFieldCol + pos);
                Key k = ui_.readKey();
                bool enter = false;
                if (k.extended()) {
                    if (k.scan == scan::F10) {
                        acceptAll = true;
                        enter = true;
                    } else if (k.scan == scan::F1) {
                        continue;
                    } else if (k.scan == scan::Right) {
                        if (pos == width - 1) {
                            moveTo(field_ == kFieldCount ? 1 : field_ + 1);
                            next = true;
                        } else {
                            ++pos;
                        }
                        continue;
                    } else if (k.scan == scan::Left) {
                        if (!back(pos)) next = true;
                        continue;
                    } else {
                        ui_.beep();
                        continue;
                    }
                } else {
                    uint8_t c = k.code;
                    if (c == 0 || (c >= 9 && c <= 12) || (c >= 28 && c <= 31)) {
                        ui_.beep();
                        continue;
                    }
                    if (c == keycode::Backspace) {
                        if (!back(pos)) next = true;
                        continue;
                    }
                    if (c == keycode::Esc) return EditorEnd::Quit;
                    enter = c == keycode::Enter;
                    if (!enter) {
                        type(buffer, pos, static_cast<char>(c));
                        continue;
                    }
                }
                if (enter) {
                    next = true;
                    if (!accept(field_, trimRight(buffer))) continue;  // asked again
                    if (acceptAll) {
                        // The whole screen is checked: a filled field out of range (one stored
                        // before, or a computed one) is asked for before anything is saved.
                        if (int bad = firstRefusedField()) {
                            jumpTo(bad);
                            refuse(refusal(bad));
                            continue;
                        }
                        return EditorEnd::AcceptScreen;
                    }
                    field_ = field_ == kFieldCount ? 1 : field_ + 1;
                }
            }
        }
    }

  private:
    Client& client() { return st_.client; }
    ClientValues& values() { return st_.values; }

    // Left or Backspace: one place left, or at the first place the previous field. Returns
    // false when the field changed. Nothing is deleted.
    bool back(int& pos) {
        if (pos > 0) {
            --pos;
            return true;
        }
        moveTo(field_ == 1 ? kFieldCount : field_ - 1);
        return false;
    }

    // Typed over the character under the cursor, or behind the text; the cursor stays inside
    // the field. Blanks fill the gap when the cursor stood beyond the text, so that what is kept
    // is what the screen shows.
    void type(std::string& buffer, int& pos, char ch) {
        if (pos < static_cast<int>(buffer.size())) {
            buffer[pos] = ch;
        } else {
            buffer.resize(pos, ' ');
            buffer += ch;
        }
        ui_.printAt(std::string(1, ch), fieldRow(field_), kFieldCol + pos);
        if (pos < fieldWidth(field_) - 1) ++pos;
    }

    void redrawField(int k) {
        ui_.printAt(std::string(fieldWidth(k), ' '), fieldRow(k), kFieldCol);
        ui_.printAt(client().field(k), fieldRow(k), kFieldCol);
    }

    // Moving to another field without Enter keeps the field's text: it is drawn again, so that
    // characters typed and not accepted do not stay on the screen. The help panels follow.
    void moveTo(int to) {
        int from = field_;
        redrawField(from);
        if (from == 10 && (to == 9 || to == 11)) closePanel(10);
        if (from == 12 && (to == 11 || to == 13)) closePanel(12);
        if (to == 10 && (from == 9 || from == 11)) openActivityPanel();
        if (to == 12 && (from == 11 || from == 13)) openExercisePanel();
        field_ = to;
    }

    // Straight to field `to` (a refused field on F10): the open panel goes, and the one of the
    // new field comes.
    void jumpTo(int to) {
        redrawField(field_);
        if (panel_ != 0) closePanel(panel_);
        if (to == 10) openActivityPanel();
        if (to == 12) openExercisePanel();
        field_ = to;
    }

    void closePanel(int k) {
        if (panel_ == 0) return;
        restoreScreen(ui_, panelSaved_);
        panel_ = 0;
        ui_.setBright();
        redrawField(k);
    }

    // A refused entry: a beep and the reason on the prompt line until a key is pressed; the
    // screen under the message comes back.
    void refuse(const std::string& why) {
        ui_.beep();
        SavedScreen saved = saveScreen(ui_);
        uint8_t attr = ui_.attr;
        notice(ui_, why + "  ");
        restoreScreen(ui_, saved);
        ui_.attr = attr;
    }

    std::string refusal(int k) const {
        if (k == 6 && fieldBlank(st_.client.field(6)))
            return "Starting Weight is needed for the first visit.";
        return fieldProblem(k, st_.client.field(k)).value_or("");
    }

    // The first field F10 cannot save: one out of range, or a new client's missing starting
    // weight (its first visit is recorded with it). 0 when every field can be saved.
    int firstRefusedField() const {
        for (int k = 1; k <= kFieldCount; ++k) {
            if (fieldProblem(k, st_.client.field(k))) return k;
            if (k == 6 && st_.client.mode == ClientMode::Create && fieldBlank(st_.client.field(6)))
                return k;
        }
        return 0;
    }

    bool filled(int k) const {
        return !fieldBlank(st_.client.field(k)) && !fieldProblem(k, st_.client.field(k));
    }

    // Sex, age, height and both weights give the two REE fields, and through the weights the
    // planned change; they are computed again whenever one of them is accepted and all are there.
    bool computeRee() {
        ClientValues& val = values();
        for (int k = 3; k <= 7; ++k) {
            if (!filled(k)) return false;
        }
        computeRestingEnergy(val);
        client().field(8) = numberTextBare(val.ree);
        computeWeightChange(val, st_.settings);
        computeRestingEnergyForDesired(val);
        client().field(9) = numberTextBare(val.reeDesired);
        computeDesiredMaintenance(val);
        redrawField(8);
        redrawField(9);
        return true;
    }

    // The maintenance kcal follows the REE and the activity factor once both are there.
    void computeMaintenanceField() {
        if (!filled(8) || !filled(10)) return;
        ClientValues& val = values();
        computeMaintenance(val);
        client().field(11) = numberTextBare(static_cast<double>(val.maintenance));
        redrawField(11);
    }

    void openActivityPanel() {
        panel_ = 10;
        panelSaved_ = saveScreen(ui_);
        box(ui_, 2, 4, 13, 76);
        ui_.setBright();
        ui_.printAt("Physical Activity Level - Factor", 2, 5);
        for (int i = 1; i <= 5; ++i) {
            const ActivityLevel& l = kLevels[i - 1];
            ui_.printAt(std::string(l.label) + " " + std::to_string(l.percent) + "%" + " of REE",
                        2 * i + 1, 7);
        }
        ui_.setNormal();
        for (int i = 1; i <= 5; ++i) ui_.printAt(kLevels[i - 1].description, 2 * i + 2, 8);
        ui_.setBright();
    }

    void openExercisePanel() {
        panel_ = 12;
        panelSaved_ = saveScreen(ui_);
        box(ui_, 2, 52, 24, 79, 5);
        ui_.setBright();
        ui_.printAt(changeWord(values().change.totalKcal), 3, 59);
        ui_.printAt("Exercise", 3, 69);
        ui_.printAt("Days", 4, 53);
        ui_.printAt("in diet", 4, 60);
        ui_.printAt("Kcal/day", 4, 69);
        ui_.setNormal();
        std::vector<ExerciseLine> lines = exerciseTable(values().change.totalKcal);
        for (int a = 1; a <= 6; ++a) {
            for (int s = 1; s <= 3; ++s) {
                const ExerciseLine& line = lines[(a - 1) * 3 + (s - 1)];
                int row = 3 * a + 2 + s;
                ui_.printAt(rightJustify(std::to_string(line.days), 4), row, 53);
                if (line.shown) {
                    ui_.printAt(formatPicture(line.dietStep, "##### Kc"), row, 59);
                    ui_.printAt(formatPicture(line.exercise, "##### Kc"), row, 69);
                }
            }
        }
        ui_.setBright();
    }

    // "Number of Days to LOSE 20 Lbs: " ending at column 40 of row 16.
    void daysLabel() {
        ui_.printAt(std::string(39, ' '), 16, 2);
        std::string text =
            "Number of Days to " + values().change.direction + values().change.text + ": ";
        ui_.printAt(text, 16, 41 - static_cast<int>(text.size()));
    }

    // "Decrease in Daily Diet Kcalories: " ending at column 40 and the acceptable range.
    void dietLabel() {
        ui_.printAt(std::string(78, ' '), 17, 2);
        std::string text = changeWord(values().change.totalKcal) + " in Daily Diet Kcalories: ";
        ui_.printAt(text, 17, 41 - static_cast<int>(text.size()));
        float daily = values().dailyChange;
        std::string range = values().change.totalKcal <= 0 ? "0 to" + numberText(std::fabs(daily))
                                                           : "at least" + numberText(daily);
        ui_.printAt("Acceptable range: " + range, 17, 46);
    }

    // Accepting field k with its text: stores it and recomputes what depends on it. Returns
    // false when the entry is refused and the field is to be asked again.
    bool accept(int k, const std::string& text) {
        // Each field takes what its label shows (the days at least 1, since the daily change
        // divides by them); a blank field is left for the next visit.
        if (std::optional<std::string> why = fieldProblem(k, text)) {
            refuse(*why);
            return false;
        }
        int v = fieldNumber(text);
        ClientValues& val = values();
        client().field(k) = text;
        redrawField(k);
        switch (k) {
            case 2:
                val.name = text;
                break;
            case 3:
                setSex(val, text);
                if (computeRee()) computeMaintenanceField();
                break;
            case 4:
                setAge(val, text);
                if (computeRee()) computeMaintenanceField();
                break;
            case 5:
                setHeight(val, text);
                if (computeRee()) computeMaintenanceField();
                break;
            case 6:
                setCurrentWeight(val, static_cast<float>(v));
                if (computeRee()) computeMaintenanceField();
                break;
            case 7:
                setDesiredWeight(val, text);
                computeRestingEnergy(val);
                client().field(8) = numberTextBare(val.ree);
                computeWeightChange(val, st_.settings);
                computeRestingEnergyForDesired(val);
                client().field(9) = numberTextBare(val.reeDesired);
                computeDesiredMaintenance(val);
                redrawField(8);
                redrawField(9);
                computeMaintenanceField();
                break;
            case 8:
                val.ree = static_cast<float>(v);
                computeMaintenanceField();
                break;
            case 9:
                val.reeDesired = static_cast<float>(v);
                computeDesiredMaintenance(val);
                openActivityPanel();
                break;
            case 10:
                closePanel(10);
                val.activityFactor = static_cast<float>(v) / 100.0f;
                computeMaintenance(val);
                client().field(11) = numberTextBare(static_cast<double>(val.maintenance));
                redrawField(11);
                computeDesiredMaintenance(val);
                break;
            case 11:
                val.maintenance = v;
                ui_.setNormal();
                daysLabel();
                ui_.setBright();
                openExercisePanel();
                break;
            case 12:
                closePanel(12);
                val.planDays = v;
                val.dailyChange = dailyKcalChange(val.change.totalKcal, v);
                ui_.setNormal();
                dietLabel();
                ui_.setBright();
                break;
            default:
                break;
        }
        return true;
    }

    FitnessState& st_;
    Ui& ui_;
    int field_ = 2;
    int panel_ = 0;  // the field whose help panel is open: 10, 12 or none
    SavedScreen panelSaved_;
};

// The client data screen framed under `title`, edited from field 2 on.
EditorEnd editClientData(FitnessState& state, std::string_view title) {
    screenFrame(state.ui, title);
    ClientDataEditor editor(state);
    editor.drawScreen();
    state.ui.setBright();
    EditorEnd end = editor.run(2);
    state.ui.setNormal();
    return end;
}

}  // namespace

void createClient(FitnessState& state) {
    Ui& ui = state.ui;
    int number = lowestFreeClientNumber(state.dir);
    if (number == 0) {
        notice(ui, "No free client number.  ");
        return;
    }
    state.client = newClient();
    state.client.number = number;
    state.client.isNew = true;
    state.client.mode = ClientMode::Create;
    long maintenance = state.values.maintenance;
    state.values = ClientValues{};
    state.values.maintenance = maintenance;
    state.client.field(1) = state.today;
    EditorEnd end = editClientData(state, "Creating a New Client File");
    if (end == EditorEnd::Quit) {
        state.client = newClient();  // no client in memory; nothing is written
        return;
    }
    appendVisit(state.client, state.values.currentWeight, state.today);
    saveClient(state.dir, state.client, ClientMode::Create);
    takeClient(state, number);
}

void changeClientData(FitnessState& state) {
    state.client.mode = ClientMode::Change;
    long maintenance = state.values.maintenance;
    EditorEnd end =
        editClientData(state, "Changing/Reviewing Client Data for " + clientTitle(state));
    if (end == EditorEnd::Quit) {
        // The update menu reads the client again; the run's maintenance goes back with it.
        state.values.maintenance = maintenance;
        return;
    }
    saveClientRecord(state.dir, state.client);
}

}  // namespace dietrix::fitness
