#include "fitness/data/kcal_report_text.h"

#include "common/numbers.h"
#include "fitness/data/client_checks.h"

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

KcalReportText kcalReportText(const Client& client, const ClientValues& v,
                              const Settings& settings) {
    KcalReportText t;
    // Advice is given only from complete data in range, and for a plan that has days left.
    if (std::optional<std::string> missing =
            firstIncomplete(client, v.maintenance, settings, Advice::KcalReport)) {
        t.notice = completeFirstMessage(*missing);
        return t;
    }
    if (v.daysRemaining < 1) {
        t.notice = "The target date is reached: lengthen the Number of Days.";
        return t;
    }
    const float floor = settings.floor(v.sexCode);
    const SafeIntake safe =
        safeIntake(v.change.totalKcal, v.maintenance, v.intake.newIntake, floor);
    t.title = "Kcal Requirements for " + v.name;
    const std::string col11(10, ' ');
    const std::string col16(15, ' ');
    const std::string intakeWord = v.change.totalKcal > 0 ? "Increase" : "Limit";
    std::vector<std::string>& out = t.lines;
    out.push_back("");
    out.push_back(col11 + "Your current weight is " + v.weightText + ".");
    out.push_back("");
    out.push_back(col11 + "At your current weight and activity level");
    out.push_back(col11 + "you expend" + printed(v.maintenance) + "Kcals/Day.");
    out.push_back("");
    out.push_back(col11 + "This is the amount of calories you could take in");
    out.push_back(col11 + "if you wanted to maintain yourself at your current weight.");
    out.push_back("");
    out.push_back(col11 + "The kcalorie difference required for you to");
    out.push_back(col11 + v.change.direction + v.change.text + " in" + printed(v.daysRemaining) +
                  "days is: " + dailyKcalText(v.dailyChange) + ".");
    out.push_back("");
    out.push_back(col11 + "In order to achieve your goal of " + v.desiredWeightText +
                  " you should:");
    out.push_back("");
    out.push_back(col16 + "*** " + intakeWord + " your daily food intake to" +
                  printed(safe.intake) + "calories");
    if (safe.atFloor) {
        const std::string floorText = numberTextBare(floor);
        const std::string who = v.sexCode == 2 ? "men" : "women";
        out.push_back(col16 + "    This is the safe floor for " + who +
                      "; the plan asks for less.");
        if (safe.daysForFloor > 0) {
            out.push_back(col16 + "    The plan needs more days: with" +
                          printed(safe.daysForFloor) + "days remaining");
            out.push_back(col16 + "    the intake stays at " + floorText + " calories or more.");
        } else if (v.change.totalKcal < 0) {
            out.push_back(col16 + "    Losing weight safely needs more activity, not less food.");
        }
    }
    if (v.intake.activityIncrease > 0) {
        out.push_back(col16 + "*** Increase daily activities by" +
                      printed(v.intake.activityIncrease) + "Kcals");
    }
    out.push_back("");
    out.push_back(col11 + "When you have achieved your desired weight of " + v.desiredWeightText +
                  ", you");
    out.push_back(col11 + "should take in" + printed(v.desiredKcal) +
                  "Kcals/Day to maintain that weight.");
    return t;
}

}  // namespace dietrix::fitness
