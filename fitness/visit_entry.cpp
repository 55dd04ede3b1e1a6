#include "fitness/visit_entry.h"

#include <algorithm>

#include "fitness/data/dates.h"
#include "fitness/layout.h"

namespace dietrix::fitness {

int visitPrompt(Ui& ui, const std::string& text) {
    ui.printAt(std::string(78, ' '), 24, 2);
    ui.setBright();
    ui.printAt(text, 24, 3);
    return 3 + static_cast<int>(text.size());
}

long lastVisitDay(const FitnessState& st) {
    long last = kLastWindowDay;
    if (st.values.planDays >= 1) last = std::min(last, st.values.targetDay);
    return last;
}

bool checkVisitDate(FitnessState& st, const std::string& text, const VisitDateBounds& b) {
    Ui& ui = st.ui;
    std::optional<std::string> why = typedDateProblem(text);
    if (!why) {
        long order = visitOrder(dateNumber(text));
        if (b.after && order <= visitOrder(*b.after)) why = b.afterMessage;
        if (b.before && order >= visitOrder(*b.before)) why = b.beforeMessage;
        if (order > 2L * b.lastDay) why = b.lastMessage;
    } else {
        *why += "  ";
    }
    if (!why) return true;
    ui.beep();
    notice(ui, *why);
    return false;
}

}  // namespace dietrix::fitness
