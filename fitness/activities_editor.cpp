#include "fitness/activities_editor.h"

#include <algorithm>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"
#include "fitness/visit_entry.h"

namespace dietrix::fitness {

namespace {

constexpr int kPage = 15;  // rows 6-20

class ActivitiesEditor {
  public:
    explicit ActivitiesEditor(FitnessState& s) : st_(s), ui_(s.ui), table_(s.activities) {}

    void run() {
        const HelpScope help(ui_, {"activities-editor",
                                   "Edit Activities Data Base",
                                   {{"A", "Add an activity"},
                                    {"C", "Change an activity's name or MET value"},
                                    {"D", "Delete an activity"},
                                    {"Space", "The next page"},
                                    {"Esc", "Back to the main menu"}}});
        while (true) {
            draw();
            const bool pages = table_.size() > kPage;
            promptLine(ui_, std::string(kBackUp) + "    A)dd    C)hange    D)elete" +
                                (pages ? "    <SPACE>=Next page" : ""));
            KeyRecord k = ui_.readKeyRecord();
            if (k.key.isChar(keycode::Esc)) return;
            if (k.key.isChar(' ') && pages) {
                first_ = first_ + kPage > table_.size() ? 1 : first_ + kPage;
            } else if (k.key.isChar('A')) {
                add();
            } else if (k.key.isChar('C') && table_.size() > 0) {
                change();
            } else if (k.key.isChar('D') && table_.size() > 0) {
                remove();
            } else {
                ui_.beep();
            }
        }
    }

  private:
    void draw() {
        screenFrame(ui_, "Edit Activities Data Base");
        ui_.setBright();
        ui_.printAt(
            kItemWord + std::string(" in File:") + rightJustify(std::to_string(table_.size()), 4),
            1, 2);
        ui_.setReverse();
        ui_.printAt("No.", 4, 12);
        ui_.printAt("Activity", 4, 18);
        ui_.printAt("MET Value", 4, 48);
        ui_.setNormal();
        if (first_ > table_.size())
            first_ = std::max(1, table_.size() - (table_.size() - 1) % kPage);
        for (int j = 0; j < kPage && first_ + j <= table_.size(); ++j) {
            const Activity& a = table_.entries[first_ + j - 1];
            int row = 6 + j;
            ui_.printAt(rightJustify(std::to_string(first_ + j), 3), row, 12);
            ui_.printAt(a.name.substr(0, std::min<size_t>(a.name.size(), 28)), row, 18);
            ui_.printAt(numberText(a.met), row, 49);
        }
        if (table_.size() == 0) ui_.printAt("No activities yet: A adds one.", 10, 25);
    }

    // The number of an activity, asked on the prompt line; 0 on Esc.
    int askNumber(const std::string& what) {
        while (true) {
            int col =
                visitPrompt(ui_, std::string(kBackUp) + "      " + what + " which activity? (1-" +
                                     std::to_string(table_.size()) + "): ");
            EntryResult r = numericEntry(ui_, 24, col, 3, 0, "");
            ui_.setNormal();
            if (r.escape) return 0;
            std::optional<long> n = wholeNumber(r.text);
            if (n && *n >= 1 && *n <= table_.size()) {
                showPageOf(static_cast<int>(*n));
                return static_cast<int>(*n);
            }
            ui_.beep();
        }
    }

    void showPageOf(int i) {
        first_ = (i - 1) / kPage * kPage + 1;
        draw();
    }

    // The name, then the MET value; Esc at the MET value goes back to the name. False on Esc
    // at the name.
    bool askActivity(int index, Activity& a) {
        const HelpScope help(ui_, {"activity-entry", "An Activity",
                                   withEntryKeys({{"Text", "The name, then the MET value"}})});
        std::string name = a.name;
        while (true) {
            int col = visitPrompt(ui_, std::string(kBackUp) + "    Name (at most 25 characters): ");
            EntryResult r = textEntry(ui_, 24, col, static_cast<int>(kMaxActivityName), name, true);
            ui_.setNormal();
            if (r.escape) return false;
            std::string typed =
                r.text.substr(std::min(r.text.size(), r.text.find_first_not_of(' ')));
            if (std::optional<std::string> why = activityNameProblem(table_, index, typed)) {
                ui_.beep();
                notice(ui_, *why + "  ");
                continue;
            }
            name = typed;
            if (askMet(a.met)) {
                a.name = name;
                return true;
            }
        }
    }

    bool askMet(float& met) {
        std::string initial = met > 0 ? numberTextBare(met) : "";
        while (true) {
            int col = visitPrompt(ui_, std::string(kBackUp) + "    MET value (0.5 to 25): ");
            EntryResult r = numericEntry(ui_, 24, col, 5, 0, initial, true);
            ui_.setNormal();
            if (r.escape) return false;
            bool number = !r.text.empty() &&
                          r.text.find_first_not_of("0123456789.") == std::string::npos &&
                          std::count(r.text.begin(), r.text.end(), '.') <= 1 && r.text != ".";
            double v = number ? parseNumber(r.text) : 0;
            if (!number || v < kMetLow || v > kMetHigh) {
                ui_.beep();
                notice(ui_, "The MET value must be a number, 0.5 to 25.  ");
                continue;
            }
            met = static_cast<float>(v);
            return true;
        }
    }

    // The table is written before the program's copy changes, so a failed write leaves both as
    // they were.
    void commit(const ActivityTable& changed) {
        writeActivities(st_.dir, changed);
        table_ = changed;
    }

    void add() {
        if (table_.size() >= kMaxActivities) {
            ui_.beep();
            notice(ui_, "The activity file holds at most 200 activities.  ");
            return;
        }
        Activity a;
        if (!askActivity(0, a)) return;
        ActivityTable changed = table_;
        changed.entries.push_back(a);
        commit(changed);
        showPageOf(table_.size());
    }

    void change() {
        int i = askNumber("Change");
        if (i == 0) return;
        Activity a = table_.entries[i - 1];
        const std::string before = a.name;
        if (!askActivity(i, a)) return;
        ActivityTable changed = table_;
        changed.entries[i - 1] = a;
        commit(changed);
        if (a.name != before) renameSavedActivity(st_.dir, before, a.name);
    }

    void remove() {
        int i = askNumber("Delete");
        if (i == 0) return;
        const std::string name = table_.entries[i - 1].name;
        promptLine(ui_, "Delete activity " + std::to_string(i) + ", " + name + "? (Y/N) ");
        while (true) {
            KeyRecord k = ui_.readKeyRecord();
            if (k.key.isChar('N') || k.key.isChar(keycode::Esc)) return;
            if (k.key.isChar('Y')) break;
            ui_.beep();
        }
        ActivityTable changed = table_;
        if (changed.entries[i - 1].selected) --changed.selectedCount;
        changed.entries.erase(changed.entries.begin() + (i - 1));
        commit(changed);
        renameSavedActivity(st_.dir, name, "");
    }

    FitnessState& st_;
    Ui& ui_;
    ActivityTable& table_;
    int first_ = 1;
};

}  // namespace

void activitiesEditor(FitnessState& state) {
    ActivitiesEditor(state).run();
}

}  // namespace dietrix::fitness
