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

bool checkVisitDate(FitnessState& st, const std::string& text, long after, long last,
                    const std::string& notLaterMessage, const std::string& tooLateMessage) {
    Ui& ui = st.ui;
    std::optional<std::string> why = typedDateProblem(text);
    if (!why) {
        long d = dayNumber(sixDigitDate(dateNumber(text)));
        if (d <= after) why = notLaterMessage;
        if (d > last) why = tooLateMessage;
    } else {
        *why += "  ";
    }
    if (!why) return true;
    ui.beep();
    notice(ui, *why);
    return false;
}

}  // namespace dietrix::fitness
