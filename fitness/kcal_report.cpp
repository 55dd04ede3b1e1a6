#include "fitness/kcal_report.h"

#include "common/console.h"
#include "common/numbers.h"
#include "fitness/layout.h"

namespace dietrix::fitness {

namespace {

// A number printed on its own: a sign place, the digits and one blank behind.
std::string printed(double v) {
    return numberText(v) + " ";
}

}  // namespace

void kcalRequirementsReport(FitnessState& state) {
    Ui& ui = state.ui;
    const ClientValues& v = state.values;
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
             "days is: " + formatPicture(v.dailyChange, "+#### Kcals/Day") + ".");
    out.line("");
    out.line(col11 + "In order to achieve your goal of " + v.desiredWeightText + " you should:");
    out.line("");
    out.line(col16 + "*** " + intakeWord + " your daily food intake to" +
             printed(v.intake.newIntake) + "calories");
    if (v.intake.activityIncrease > 0) {
        out.line(col16 + "*** Increase daily activities by" + printed(v.intake.activityIncrease) +
                 "Kcals");
    }
    out.line("");
    out.line(col11 + "When you have achieved your desired weight of " + v.desiredWeightText +
             ", you");
    out.line(col11 + "should take in" + printed(v.desiredKcal) +
             "Kcals/Day to maintain that weight.");
    row25Wait(ui);
}

}  // namespace dietrix::fitness
