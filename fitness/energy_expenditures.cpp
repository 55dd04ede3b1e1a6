#include "fitness/energy_expenditures.h"

#include <algorithm>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/expenditure.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"

namespace dietrix::fitness {

namespace {

constexpr int kMaxLines = 12;  // rows 8-19
constexpr int kPickPage = 13;  // letters A-M, as on the select pages
constexpr size_t kNameWidth = 26;

std::string nameInColumn(const std::string& name) {
    return name.substr(0, std::min(name.size(), kNameWidth));
}

class Expenditures {
  public:
    explicit Expenditures(FitnessState& s)
        : st_(s), ui_(s.ui), rate_(rateWeight(s.values.currentWeight, s.values.currentKg)) {}

    void run() {
        const HelpScope help(ui_, {"energy",
                                   "Energy Expenditures",
                                   {{"A", "Add an activity with its minutes"},
                                    {"R", "Remove an activity by its letter"},
                                    {"Esc", "Back to the main menu"}}});
        while (true) {
            draw();
            promptLine(ui_, std::string(kBackUp) + "     A)dd an activity     R)emove an activity");
            KeyRecord k = ui_.readKeyRecord();
            if (k.key.isChar(keycode::Esc)) return;
            if (k.key.isChar('A')) {
                add();
            } else if (k.key.isChar('R') && !lines_.empty()) {
                remove();
            } else {
                ui_.beep();
            }
        }
    }

  private:
    void draw() {
        screenFrame(ui_, "Energy Expenditures for " + st_.values.name);
        ui_.setBright();
        std::string title = rateTitle(rate_);
        ui_.printAt(title, 4, centredColumn(title));
        ui_.setReverse();
        ui_.printAt("Activity", 6, 7);
        ui_.printAt("Kcal/Hour", 6, 33);
        ui_.printAt("Minutes", 6, 44);
        ui_.printAt("Kcal/Day", 6, 56);
        ui_.printAt("Kcal/Week", 6, 67);
        ui_.setNormal();
        for (size_t i = 0; i < lines_.size(); ++i) {
            const PlannedActivity& a = lines_[i];
            int row = 8 + static_cast<int>(i);
            long day = kcalPerDay(a);
            ui_.printAt(std::string(1, static_cast<char>('A' + i)) + ">", row, 3);
            ui_.printAt(nameInColumn(a.name), row, 7);
            ui_.printAt(rightJustify(std::to_string(a.kcalPerHour), 6), row, 35);
            ui_.printAt(rightJustify(std::to_string(a.minutes), 5) + (a.perWeek ? "/wk" : "/day"),
                        row, 43);
            ui_.printAt(rightJustify(std::to_string(day), 6), row, 57);
            ui_.printAt(rightJustify(std::to_string(day * 7), 7), row, 68);
        }
        if (lines_.empty()) {
            ui_.printAt("No activities yet: A adds one.", 10, 25);
            return;
        }
        ExpenditureTotals t = expenditureTotals(lines_, st_.values.maintenance);
        ui_.setBright();
        ui_.printAt("Total", 21, 7);
        ui_.printAt(rightJustify(std::to_string(t.perDay), 6), 21, 57);
        ui_.printAt(rightJustify(std::to_string(t.perWeek), 7), 21, 68);
        ui_.setNormal();
        std::string compare = "That is " + std::to_string(t.percentOfMaintenance) + "% of the " +
                              std::to_string(st_.values.maintenance) +
                              " Kcals/Day that maintain the current weight.";
        ui_.printAt(compare, 22, centredColumn(compare));
        // Against the plan's extra activity, when the plan can be computed.
        const ClientValues& v = st_.values;
        if (v.intake.activityIncrease > 0 && v.daysRemaining > 0 &&
            !firstIncomplete(st_.client, v.maintenance, st_.settings, Advice::KcalReport)) {
            const long asked = static_cast<long>(v.intake.activityIncrease);
            std::string plan = "The plan asks for " + std::to_string(asked) +
                               " Kcals/Day more activity: " +
                               (t.perDay >= asked ? "these cover it." : "these fall short.");
            ui_.printAt(plan, 20, centredColumn(plan));
        }
    }

    // A page of the activity file at a time on rows 6-21; a letter takes its activity.
    int pick() {
        const HelpScope help(ui_, {"energy-pick",
                                   "Choosing an Activity",
                                   {{"A-M", "Take the activity beside the letter"},
                                    {"Space", "The next page"},
                                    {"Esc", "Back without an activity"}}});
        const int n = st_.activities.size();
        for (int first = 1;; first = first + kPickPage > n ? 1 : first + kPickPage) {
            clearOrScrollWindow(ui_, 4, 1, 21, 78, 0);
            ui_.setReverse();
            ui_.printAt("Activity", 6, 30);
            ui_.printAt("Kcal/Hour", 6, 52);
            ui_.setNormal();
            const int onPage = std::min(kPickPage, n - first + 1);
            for (int j = 0; j < onPage; ++j) {
                const Activity& a = st_.activities.entries[first + j - 1];
                ui_.printAt(std::string(1, static_cast<char>('A' + j)) + ">", 8 + j, 23);
                ui_.printAt(nameInColumn(a.name), 8 + j, 28);
                ui_.printAt(numberText(static_cast<double>(kcalPerHour(a.met, rate_))), 8 + j, 54);
            }
            while (true) {
                promptLine(ui_, std::string(kBackUp) + (n > kPickPage ? "   <SPACE>=Scroll" : "") +
                                    "    Choose an activity by letter.");
                KeyRecord k = ui_.readKeyRecord();
                if (k.key.isChar(keycode::Esc)) return 0;
                if (k.key.isChar(' ')) break;
                uint8_t c = k.key.extended() ? 0 : k.key.code;
                if (c >= 'A' && c < 'A' + onPage) return first + (c - 'A');
                ui_.beep();
            }
        }
    }

    void add() {
        if (lines_.size() >= kMaxLines) {
            ui_.beep();
            notice(ui_, "At most 12 activities on this screen.  ");
            return;
        }
        int i = pick();
        if (i == 0) return;
        const Activity& a = st_.activities.entries[i - 1];
        PlannedActivity line{a.name, kcalPerHour(a.met, rate_), 0, false};
        draw();
        const HelpScope help(
            ui_, {"energy-minutes", "Minutes of an Activity",
                  withEntryKeys({{"Number", "The minutes, then D a day or W a week"}})});
        while (true) {
            ui_.printAt(std::string(78, ' '), 24, 2);
            ui_.setBright();
            std::string prompt =
                std::string(kBackUp) + "    Minutes of " + nameInColumn(a.name) + ": ";
            ui_.printAt(prompt, 24, 3);
            EntryResult r = numericEntry(ui_, 24, 3 + static_cast<int>(prompt.size()), 5,
                                         kMaxMinutesPerWeek, "");
            ui_.setNormal();
            if (r.escape) return;
            std::optional<long> minutes = wholeNumber(r.text);
            if (!minutes || *minutes < 1) {
                ui_.beep();
                notice(ui_, "Enter the minutes as a whole number, 1 to 10080.  ");
                continue;
            }
            promptLine(ui_, "Minutes per D)ay or per W)eek?");
            KeyRecord k = ui_.readKeyRecord();
            while (!k.key.isChar('D') && !k.key.isChar('W') && !k.key.isChar(keycode::Esc)) {
                ui_.beep();
                k = ui_.readKeyRecord();
            }
            if (k.key.isChar(keycode::Esc)) continue;
            line.perWeek = k.key.isChar('W');
            if (!line.perWeek && *minutes > kMaxMinutesPerDay) {
                ui_.beep();
                notice(ui_, "A day has 1440 minutes: enter 1 to 1440 a day.  ");
                continue;
            }
            line.minutes = static_cast<int>(*minutes);
            lines_.push_back(line);
            return;
        }
    }

    void remove() {
        const char last = static_cast<char>('A' + lines_.size() - 1);
        promptLine(ui_, std::string(kBackUp) + "     Remove which activity?  (A-" + last + ")");
        while (true) {
            KeyRecord k = ui_.readKeyRecord();
            if (k.key.isChar(keycode::Esc)) return;
            uint8_t c = k.key.extended() ? 0 : k.key.code;
            if (c >= 'A' && c <= last) {
                lines_.erase(lines_.begin() + (c - 'A'));
                return;
            }
            ui_.beep();
        }
    }

    FitnessState& st_;
    Ui& ui_;
    RateWeight rate_;
    std::vector<PlannedActivity> lines_;
};

}  // namespace

void energyExpenditures(FitnessState& state) {
    if (state.activities.size() == 0) {
        notice(state.ui, std::string("No ") + kItemWord + " in File.  ");
        return;
    }
    if (std::optional<std::string> missing = firstIncomplete(
            state.client, state.values.maintenance, state.settings, Advice::Expenditures)) {
        notice(state.ui, completeFirstMessage(*missing) + "  ");
        return;
    }
    Expenditures(state).run();
}

}  // namespace dietrix::fitness
