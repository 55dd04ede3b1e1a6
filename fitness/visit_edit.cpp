#include "fitness/visit_edit.h"

#include <algorithm>
#include <limits>

#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/dates.h"
#include "fitness/layout.h"
#include "fitness/numeric_entry.h"
#include "fitness/update_menu.h"
#include "fitness/visit_entry.h"

namespace dietrix::fitness {

namespace {

// Where the visit list writes visit v.
int visitRow(int v) {
    return v % 17 == 0 ? 21 : 4 + v % 17;
}
int visitCol(int v) {
    return v <= 17 ? 3 : (v <= 34 ? 27 : 51);
}

std::string visitLine(const Visit& visit, int v) {
    return rightJustify(std::to_string(v), 2) + ". " + numberText(visit.weight) + "   " +
           visitDateText(visit.dateNumber);
}

void drawVisit(FitnessState& st, int v, uint8_t attr) {
    st.ui.printAt(visitLine(st.client.visits[v - 1], v), visitRow(v), visitCol(v), attr);
}

// The visit list with one visit shown in reverse, moved by the arrows (Left and Right go to the
// next column); Enter takes it. 0 when Esc is pressed.
int pickVisit(FitnessState& st, int initial) {
    Ui& ui = st.ui;
    const int count = st.client.visitCount();
    int v = std::clamp(initial, 1, count);
    const HelpScope help(ui, {"visit-pick",
                              "Choosing a Visit",
                              {{"Up/Down", "The visit before or after"},
                               {"Left/Right", "The same place a column over"},
                               {"Home/End", "The first or the latest visit"},
                               {"Enter", "Take the visit shown in reverse"},
                               {"Esc", "Back to the update menu"}}});
    drawVisitList(st);
    while (true) {
        drawVisit(st, v, kReverseAttribute);
        promptLine(
            ui, std::string(kBackUp) + "    <Arrows>=Choose visit    " + kEnterSymbol + "=Take it");
        ui.showCursor(false);
        Key k = ui.readKey();
        int to = v;
        if (k.isChar(keycode::Esc)) {
            drawVisit(st, v, ui.normalAttribute());
            return 0;
        }
        if (k.isChar(keycode::Enter)) return v;
        if (k.isScan(scan::Up)) {
            to = v - 1;
        } else if (k.isScan(scan::Down)) {
            to = v + 1;
        } else if (k.isScan(scan::Left)) {
            to = v - 17;
        } else if (k.isScan(scan::Right)) {
            to = v + 17;
        } else if (k.isScan(scan::Home)) {
            to = 1;
        } else if (k.isScan(scan::End)) {
            to = count;
        } else {
            to = 0;
        }
        if (to < 1 || to > count) {
            ui.beep();
            continue;
        }
        drawVisit(st, v, ui.normalAttribute());
        v = to;
    }
}

class ChangeVisit {
  public:
    explicit ChangeVisit(FitnessState& s) : st_(s), ui_(s.ui) {}

    void run() {
        const HelpScope help(ui_,
                             {"visit-change", "Changing a Visit",
                              withEntryKeys({{"Number", "The weight, then the date (MM-DD-YY)"}})});
        screenFrame(ui_, "Changing a Visit of " + clientTitle(st_));
        int v = st_.client.visitCount();
        while ((v = pickVisit(st_, v)) != 0) {
            if (edit(v)) return;
        }
    }

  private:
    // The weight, then the date; Esc at the weight goes back to the list. True when the visit
    // was changed and saved.
    bool edit(int v) {
        const Visit& visit = st_.client.visits[v - 1];
        const std::string n = std::to_string(v);
        std::string weightText = numberTextBare(visit.weight);
        while (true) {
            int col = visitPrompt(
                ui_, std::string(kBackUp) +
                         "                        Please enter weight for visit #" + n + ": ");
            EntryResult r = numericEntry(ui_, 24, col, 3, kVisitWeightHigh, weightText, true);
            ui_.setNormal();
            if (r.escape) return false;
            if (r.blank()) continue;
            if (r.empty || r.value < kVisitWeightLow) {
                ui_.beep();
                notice(ui_, "The weight must be 80 to 480 pounds.  ");
                continue;
            }
            double weight = r.value;
            std::string date;
            if (!askDate(v, date)) continue;  // Esc: the weight again
            Client changed = st_.client;
            changeVisit(changed, v, weight, date);
            saveClient(st_.dir, changed, ClientMode::Add);
            st_.client = changed;
            return true;
        }
    }

    bool askDate(int v, std::string& date) {
        const Client& c = st_.client;
        const int count = c.visitCount();
        // The date stays between its neighbours; the last visit also within the plan. The first
        // visit starts the plan, so only the visit after it bounds it.
        VisitDateBounds bounds;
        if (v > 1) {
            bounds.after = c.visits[v - 2].dateNumber;
            bounds.afterMessage = "Enter a date later than visit " + std::to_string(v - 1) + ".  ";
        }
        if (v < count) {
            bounds.before = c.visits[v].dateNumber;
            bounds.beforeMessage = "Enter a date before visit " + std::to_string(v + 1) + ".  ";
        }
        bounds.lastDay = v > 1 ? lastVisitDay(st_) : kLastWindowDay;
        bounds.lastMessage = "Enter a date that is before target date.  ";
        const std::string initial = visitDateText(c.visits[v - 1].dateNumber);
        while (true) {
            // Placed as the new visit's date prompt, so that the ten places of the date stay
            // inside the frame.
            int col = visitPrompt(ui_, std::string(kBackUp) +
                                           "                   Please enter date for visit #" +
                                           std::to_string(v) + ": ");
            EntryResult r = numericEntry(ui_, 24, col, 10, 0, initial, true);
            ui_.setNormal();
            if (r.escape) return false;
            if (r.blank()) {
                drawVisitList(st_);
                continue;
            }
            if (!checkVisitDate(st_, r.text, bounds)) continue;
            date = r.text;
            return true;
        }
    }

    FitnessState& st_;
    Ui& ui_;
};

}  // namespace

void changeVisitScreen(FitnessState& state) {
    ChangeVisit(state).run();
}

void deleteVisitScreen(FitnessState& state) {
    Ui& ui = state.ui;
    if (state.client.visitCount() < 2) {
        notice(ui, "Only the starting visit is stored; it cannot be deleted.  ");
        return;
    }
    const HelpScope help(
        ui, {"visit-delete",
             "Deleting a Visit",
             {{"Y", "Delete the visit; the later ones move up"}, {"N/Esc", "Keep it"}}});
    screenFrame(ui, "Deleting a Visit of " + clientTitle(state));
    int v = state.client.visitCount();
    while ((v = pickVisit(state, v)) != 0) {
        if (v == 1) {
            ui.beep();
            notice(ui, "The starting visit cannot be deleted.  ");
            continue;
        }
        promptLine(ui, "Delete visit " + std::to_string(v) + " of " +
                           visitDateText(state.client.visits[v - 1].dateNumber) + "? (Y/N) ");
        while (true) {
            KeyRecord k = ui.readKeyRecord();
            if (k.key.isChar('Y')) {
                Client changed = state.client;
                removeVisit(changed, v);
                saveClient(state.dir, changed, ClientMode::Add);
                state.client = changed;
                return;
            }
            if (k.key.isChar('N') || k.key.isChar(keycode::Esc)) break;
            ui.beep();
        }
    }
}

}  // namespace dietrix::fitness
