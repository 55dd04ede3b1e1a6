#include "fitness/update_menu.h"

#include "common/commands.h"
#include "common/help.h"
#include "common/numbers.h"
#include "fitness/client_data_screen.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/dates.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"
#include "fitness/visit_edit.h"
#include "fitness/visit_entry.h"

namespace dietrix::fitness {

namespace {

enum class Step { Weight, Date, Maintenance, Done, Quit };

class AddVisit {
  public:
    explicit AddVisit(FitnessState& s) : st_(s), ui_(s.ui), n_(s.client.visitCount() + 1) {}

    void run() {
        const HelpScope help(ui_, {"visit", "Adding a Visit",
                                   withEntryKeys({{"Number", "The weight, the date (MM-DD-YY) or"},
                                                  {"", "the kcal a day to maintain the weight"}})});
        screenFrame(ui_, "Adding a New Visit to " + clientTitle(st_));
        drawVisitList(st_);
        Step step = Step::Weight;
        while (step != Step::Done && step != Step::Quit) {
            switch (step) {
                case Step::Weight:
                    step = weight();
                    break;
                case Step::Date:
                    step = date();
                    break;
                case Step::Maintenance:
                    step = maintenance();
                    break;
                default:
                    break;
            }
        }
        ui_.setNormal();
        if (step == Step::Quit) return;
        appendVisit(st_.client, st_.values.currentWeight, dateText_);
        saveClient(st_.dir, st_.client, ClientMode::Add);
    }

  private:
    Step weight() {
        int col = visitPrompt(ui_, std::string(kBackUp) +
                                       "                Please enter current weight for visit #" +
                                       std::to_string(n_) + ": ");
        EntryResult r = numericEntry(ui_, 24, col, 3, 480, "");
        if (r.blank()) {
            drawVisitList(st_);
            return Step::Weight;
        }
        if (r.escape) return Step::Quit;
        if (r.empty || r.value < 80) {
            ui_.beep();
            return Step::Weight;
        }
        setCurrentWeight(st_.values, static_cast<float>(r.value));
        return Step::Date;
    }

    Step date() {
        const ClientValues& v = st_.values;
        // A week after the first visit for the second, two weeks after it for the third; a
        // proposal is always a date the checks below take: after the latest visit, not after
        // the target day nor after the last day two-digit years hold.
        long proposed = v.startDay + (st_.client.visitCount() == 1 ? 7 : 14);
        if (proposed <= v.latestDay) proposed = v.latestDay + 14;
        long last = lastVisitDay(st_);
        if (proposed > last) {
            if (last == kLastWindowDay && proposed > kLastWindowDay)
                notice(ui_, "Dates end with 12-31-49: the proposal stops there.  ");
            proposed = last;
        }
        std::string proposal = dateTextOf(dateParts(static_cast<int>(proposed)));
        while (true) {
            int col = visitPrompt(ui_, std::string(kBackUp) +
                                           "                   Please enter date for visit #" +
                                           std::to_string(n_) + ": ");
            EntryResult r = numericEntry(ui_, 24, col, 10, 0, proposal);
            if (r.escape) return Step::Weight;
            if (r.blank()) {
                drawVisitList(st_);
                continue;
            }
            const VisitDateBounds bounds{st_.client.visits.back().dateNumber,
                                         std::nullopt,
                                         last,
                                         "Enter a date that is later than last visit.  ",
                                         "",
                                         "Enter a date that is before target date.  "};
            if (!checkVisitDate(st_, r.text, bounds)) continue;
            dateText_ = r.text;
            return Step::Maintenance;
        }
    }

    Step maintenance() {
        ClientValues& v = st_.values;
        computeRestingEnergy(v);
        computeMaintenance(v);
        while (true) {
            int col =
                visitPrompt(ui_, std::string(kBackUp) +
                                     "       Please enter kcals/day to maintain current weight: ");
            EntryResult r =
                numericEntry(ui_, 24, col, 4, 9999, numberTextBare(double(v.maintenance)));
            if (r.escape) return Step::Date;
            if (r.blank() || r.empty || r.value < 1) {
                ui_.beep();
                continue;
            }
            if (r.value < kMaintenanceLow) {
                ui_.beep();
                notice(ui_, "Kcals/day to maintain must be 500 to 9999.  ");
                continue;
            }
            v.maintenance = static_cast<long>(roundHalfAway(r.value));
            return Step::Done;
        }
    }

    FitnessState& st_;
    Ui& ui_;
    int n_;
    std::string dateText_;
};

}  // namespace

void drawVisitList(FitnessState& state) {
    Ui& ui = state.ui;
    clearOrScrollWindow(ui, 3, 1, 21, 78, 0);
    ui.setNormal();
    const std::vector<Visit>& visits = state.client.visits;
    for (int v = 1; v <= static_cast<int>(visits.size()); ++v) {
        int row = v % 17 == 0 ? 21 : 4 + v % 17;
        int col = v <= 17 ? 3 : (v <= 34 ? 27 : 51);
        std::string line = rightJustify(std::to_string(v), 2) + ". " +
                           numberText(visits[v - 1].weight) + "   " +
                           visitDateText(visits[v - 1].dateNumber);
        ui.printAt(line, row, col);
    }
}

namespace {

// An entry's function; false leaves the update menu for the main menu.
using UpdateAction = bool (*)(FitnessState&);

bool addVisit(FitnessState& state) {
    if (state.client.visitCount() >= kMaxVisits) {
        notice(state.ui, "Maximum number of visits input.  ");
        return true;
    }
    const Client& c = state.client;
    if (!c.visits.empty() && visitOrder(c.visits.back().dateNumber) >= 2L * lastVisitDay(state)) {
        notice(state.ui, state.values.latestDay >= kLastWindowDay
                             ? "No later visit date can be stored.  "
                             : "The target date is reached: lengthen the Number of Days.  ");
        return true;
    }
    state.client.mode = ClientMode::Add;
    AddVisit(state).run();
    return true;
}

bool changeOrReview(FitnessState& state) {
    changeClientData(state);
    return true;
}

bool changeVisit(FitnessState& state) {
    changeVisitScreen(state);
    return true;
}

bool deleteVisit(FitnessState& state) {
    deleteVisitScreen(state);
    return true;
}

bool toMainMenu(FitnessState&) {
    return false;
}

// Any key not in the table beeps.
const CommandTable<UpdateAction>& updateCommands() {
    static const CommandTable<UpdateAction> table = {
        {{Key::ch('A')}, "ADD a new visit", addVisit},
        {{Key::ch('B')}, "CHANGE a visit", changeVisit},
        {{Key::ch('C')}, "DELETE a visit", deleteVisit},
        {{Key::ch('D')}, "CHANGE/REVIEW client data", changeOrReview},
        {{Key::ch('E')}, "Main Menu", toMainMenu},
        {{Key::ch(keycode::Esc)}, "Main Menu", toMainMenu},
    };
    return table;
}

}  // namespace

void updateMenu(FitnessState& state) {
    Ui& ui = state.ui;
    const HelpScope help(ui, {"update-menu", "Update Menu", keyRows(updateCommands())});
    while (true) {
        reloadClient(state);
        screenFrame(ui, "Update/Change/Review " + clientTitle(state));
        int row = 9;
        for (const auto& entry : updateCommands()) {
            if (entry.keys.front().isChar(keycode::Esc)) continue;  // not drawn
            ui.printAt(keyNames(entry.keys) + ")  " + entry.label, row, 29);
            row += 2;
        }
        const Command<UpdateAction>* command = nullptr;
        while (true) {
            promptLine(ui, std::string(kBackUp) + "          " + kMenuPrompt);
            command = findCommand(updateCommands(), ui.readKeyRecord().key);
            if (command != nullptr) break;
            ui.beep();
        }
        if (!command->action(state)) return;
    }
}

}  // namespace dietrix::fitness
