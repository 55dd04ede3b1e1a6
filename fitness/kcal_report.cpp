#include "fitness/kcal_report.h"

#include "common/console.h"
#include "common/help.h"
#include "common/numbers.h"
#include "fitness/data/client_checks.h"
#include "fitness/layout.h"

namespace dietrix::fitness {

namespace {

// A number printed on its own: a sign place, the digits and one blank behind.
std::string printed(double v) {
    return numberText(v) + " ";
}

// "+#### Kcals/Day": the sign before the digits in five places; a larger number is written in
// full behind its sign.
std::string dailyKcalText(double v) {
    if (v > -10000 && v < 10000) return formatPicture(v, "+#### Kcals/Day");
    double r = roundHalfAway(v);
    return (r < 0 ? "-" : "+") + numberTextBare(r < 0 ? -r : r) + " Kcals/Day";
}

}  // namespace

void kcalRequirementsReport(FitnessState& state) {
    Ui& ui = state.ui;
    const ClientValues& v = state.values;
    // Advice is given only from complete data in range, and for a plan that has days left.
    if (std::optional<std::string> missing =
            firstIncomplete(state.client, v.maintenance, state.settings, Advice::KcalReport)) {
        notice(ui, completeFirstMessage(*missing) + "  ");
        return;
    }
    if (v.daysRemaining < 1) {
        notice(ui, "The target date is reached: lengthen the Number of Days.  ");
        return;
    }
    const float floor = state.settings.floor(v.sexCode);
    const SafeIntake safe =
        safeIntake(v.change.totalKcal, v.maintenance, v.intake.newIntake, floor);
    const std::string title = "Kcal Requirements for " + v.name;
    const std::string col11(10, ' ');
    const std::string col16(15, ' ');
    const std::string intakeWord = v.change.totalKcal > 0 ? "Increase" : "Limit";

    ui.setNormal();
    ui.clearScreen();
    Console out(ui);
    int indent = static_cast<int>(roundHalfAway((80.0 - static_cast<double>(title.size())) / 2.0));
    out.line(std::string(std::max(0, indent), ' ') + title);
    out.line("");
    out.line(col11 + "Your current weight is " + v.weightText + ".");
    out.line("");
    out.line(col11 + "At your current weight and activity level");
    out.line(col11 + "you expend" + printed(v.maintenance) + "Kcals/Day.");
    out.line("");
    out.line(col11 + "This is the amount of calories you could take in");
    out.line(col11 + "if you wanted to maintain yourself at your current weight.");
    out.line("");
    out.line(col11 + "The kcalorie difference required for you to");
    out.line(col11 + v.change.direction + v.change.text + " in" + printed(v.daysRemaining) +
             "days is: " + dailyKcalText(v.dailyChange) + ".");
    out.line("");
    out.line(col11 + "In order to achieve your goal of " + v.desiredWeightText + " you should:");
    out.line("");
    out.line(col16 + "*** " + intakeWord + " your daily food intake to" + printed(safe.intake) +
             "calories");
    if (safe.atFloor) {
        const std::string floorText = numberTextBare(floor);
        const std::string who = v.sexCode == 2 ? "men" : "women";
        out.line(col16 + "    This is the safe floor for " + who + "; the plan asks for less.");
        if (safe.daysForFloor > 0) {
            out.line(col16 + "    The plan needs more days: with" + printed(safe.daysForFloor) +
                     "days remaining");
            out.line(col16 + "    the intake stays at " + floorText + " calories or more.");
        } else if (v.change.totalKcal < 0) {
            out.line(col16 + "    Losing weight safely needs more activity, not less food.");
        }
    }
    if (v.intake.activityIncrease > 0) {
        out.line(col16 + "*** Increase daily activities by" + printed(v.intake.activityIncrease) +
                 "Kcals");
    }
    out.line("");
    out.line(col11 + "When you have achieved your desired weight of " + v.desiredWeightText +
             ", you");
    out.line(col11 + "should take in" + printed(v.desiredKcal) +
             "Kcals/Day to maintain that weight.");
    const HelpScope help(
        ui, {"kcal-report", "Kcal Requirements Report", {{"any key", "Back to the menu"}}});
    row25Wait(ui);
}

}  // namespace dietrix::fitness
