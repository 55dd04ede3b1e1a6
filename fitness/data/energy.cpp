#include "fitness/data/energy.h"

#include <cmath>

#include "common/numbers.h"
#include "fitness/data/dates.h"

namespace dietrix::fitness {

namespace {

float roundSingle(float v) {
    return static_cast<float>(roundHalfAway(v));
}

std::string bareText(double v) {
    return numberTextBare(v);
}

}  // namespace

int fieldNumber(const std::string& text) {
    double v = roundHalfAway(parseNumber(text));
    if (v > 2147483647.0) v = 2147483647.0;
    if (v < -2147483647.0) v = -2147483647.0;
    return static_cast<int>(v);
}

float poundsToKg(float pounds) {
    return pounds * kKgPerPound;
}

float reeFormula(int sexCode, float age, float heightCm, float w) {
    // The terms are summed in the order written, each step in single precision.
    float sum;
    if (sexCode == 2) {
        sum = 13.75f * w;
        sum = sum - 6.76f * age;
        sum = sum + 5.0f * heightCm;
        sum = sum + 66.47f;
    } else {
        sum = 9.563f * w;
        sum = sum - 4.68f * age;
        sum = sum + 1.85f * heightCm;
        sum = sum + 655.1f;
    }
    return sum;
}

float roundToTens(float v) {
    float tenths = v / 10.0f;
    return roundSingle(tenths) * 10.0f;
}

float reeWeightKg(float currentKg, float desiredKg) {
    if (desiredKg >= currentKg) return currentKg;
    float excess = currentKg - desiredKg;
    return desiredKg + 0.25f * excess;
}

float restingEnergy(int sexCode, float age, int height, float currentKg, float desiredKg) {
    float cm = static_cast<float>(height) * kCmPerInch;
    return roundToTens(reeFormula(sexCode, age, cm, reeWeightKg(currentKg, desiredKg)));
}

float restingEnergyForDesired(int sexCode, float age, int height, float desiredKg) {
    float cm = static_cast<float>(height) * kCmPerInch;
    return roundToTens(reeFormula(sexCode, age, cm, desiredKg));
}

long maintenanceKcal(float ree, float activityFactor) {
    float a = roundSingle(ree * activityFactor);
    return static_cast<long>(roundHalfAway(a + ree));
}

WeightChange weightChange(float currentPounds, float desiredPounds, const Settings& settings) {
    WeightChange c;
    c.pounds = static_cast<int>(roundHalfAway(desiredPounds - currentPounds));
    c.text = " " + std::to_string(std::abs(c.pounds)) + " Lbs";
    c.kcalPerPound = c.pounds > 0 ? settings.kcalPerPoundGained() : settings.kcalPerPoundLost();
    c.totalKcal = static_cast<float>(c.pounds) * c.kcalPerPound;
    c.direction = c.totalKcal < 0 ? "LOSE" : "GAIN";
    return c;
}

std::string changeWord(float totalKcal) {
    return totalKcal < 0 ? "Decrease" : "Increase";
}

float dailyKcalChange(float totalKcal, long days) {
    if (days <= 0) return totalKcal;
    float perDay = totalKcal / static_cast<float>(days);
    return std::floor(perDay);
}

IntakePlan planIntake(float totalKcal, float dailyChange, float dietChange, long maintenance) {
    IntakePlan p;
    p.dietChange = dietChange;
    if (totalKcal > 0) {
        if (dietChange < dailyChange) {
            p.dietChange = dailyChange;
            p.activityIncrease = 0;
        } else {
            p.activityIncrease = dietChange - dailyChange;
        }
        p.newIntake = static_cast<float>(maintenance) + p.dietChange;
    } else {
        float need = -dailyChange;
        if (need < dietChange) {
            p.dietChange = need;
            p.activityIncrease = 0;
        } else {
            p.activityIncrease = need - dietChange;
        }
        p.newIntake = static_cast<float>(maintenance) - p.dietChange;
    }
    return p;
}

SafeIntake safeIntake(float totalKcal, long maintenance, float newIntake, float floor) {
    SafeIntake s;
    s.intake = newIntake;
    if (newIntake >= floor) return s;
    s.intake = floor;
    s.atFloor = true;
    const double room = static_cast<double>(maintenance) - floor;  // what the diet may take off
    if (totalKcal >= 0 || room <= 0) return s;
    // Below the floor the typed diet change exceeds the room, so the intake is held by the daily
    // need alone: the fewest days whose need the room covers.
    long days = static_cast<long>(std::ceil(-static_cast<double>(totalKcal) / room));
    if (days < 1) days = 1;
    while (days > 1 && -dailyKcalChange(totalKcal, days - 1) <= room) --days;
    while (-dailyKcalChange(totalKcal, days) > room) ++days;
    s.daysForFloor = days;
    return s;
}

std::vector<ExerciseLine> exerciseTable(float totalKcal) {
    std::vector<ExerciseLine> lines;
    bool gaining = totalKcal > 0;
    for (int days : kPlanDays) {
        float k = totalKcal / static_cast<float>(days);
        for (int s = 1; s <= 3; ++s) {
            ExerciseLine line;
            line.days = days;
            if (std::fabs(k) <= 4000.0f) {
                line.dietStep = gaining ? 500.0f * s : 500.0f * s - 500.0f;
                line.exercise = gaining ? line.dietStep - k : -k - line.dietStep;
                line.shown = line.exercise >= 0;
            }
            if (!line.shown) line.dietStep = line.exercise = 0;
            lines.push_back(line);
        }
    }
    return lines;
}

void setSex(ClientValues& v, const std::string& field3) {
    bool male = field3 == "M" || field3 == "m";
    v.sexCode = male ? 2 : 1;
    v.sexText = male ? "Male" : "Female";
}

void setAge(ClientValues& v, const std::string& field4) {
    v.age = static_cast<float>(fieldNumber(field4));
    v.ageText = field4 + " Years";
}

void setHeight(ClientValues& v, const std::string& field5) {
    v.height = fieldNumber(field5);
    v.heightCm = static_cast<float>(v.height) * kCmPerInch;
    v.heightText = field5 + " Ins";
}

void setCurrentWeight(ClientValues& v, float pounds) {
    v.currentWeight = pounds;
    v.weightText = bareText(pounds) + " Lbs";
    v.currentKg = poundsToKg(pounds);
}

void setDesiredWeight(ClientValues& v, const std::string& field7) {
    v.desiredWeight = static_cast<float>(fieldNumber(field7));
    v.desiredWeightText = field7 + " Lbs";
    v.desiredKg = poundsToKg(v.desiredWeight);
}

void computeRestingEnergy(ClientValues& v) {
    v.ree = restingEnergy(v.sexCode, v.age, v.height, v.currentKg, v.desiredKg);
}

void computeWeightChange(ClientValues& v, const Settings& settings) {
    v.change = weightChange(v.currentWeight, v.desiredWeight, settings);
}

void computeRestingEnergyForDesired(ClientValues& v) {
    v.reeDesired = restingEnergyForDesired(v.sexCode, v.age, v.height, v.desiredKg);
}

void computeDesiredMaintenance(ClientValues& v) {
    v.desiredKcal = maintenanceKcal(v.reeDesired, v.activityFactor);
}

void computeMaintenance(ClientValues& v) {
    v.maintenance = maintenanceKcal(v.ree, v.activityFactor);
}

std::string clientSummaryLine(const ClientValues& v) {
    return v.name + " - " + v.sexText + " - " + v.ageText + " - " + v.weightText + " - " +
           v.heightText;
}

long visitDay(const Visit& visit) {
    return dayNumber(sixDigitDate(visit.dateNumber));
}

ClientValues deriveClientValues(const Client& client, const Settings& settings, long maintenance) {
    ClientValues v;
    v.maintenance = maintenance;
    v.name = client.field(2);
    setSex(v, client.field(3));
    setAge(v, client.field(4));
    // A client without visits (a damaged visit record) is taken at its starting weight and date.
    float latest = client.visits.empty() ? static_cast<float>(fieldNumber(client.field(6)))
                                         : static_cast<float>(client.visits.back().weight);
    setCurrentWeight(v, latest);
    setHeight(v, client.field(5));
    v.ree = static_cast<float>(fieldNumber(client.field(8)));
    v.activityFactor = static_cast<float>(fieldNumber(client.field(10))) / 100.0f;
    setDesiredWeight(v, client.field(7));
    computeWeightChange(v, settings);
    v.reeDesired = static_cast<float>(fieldNumber(client.field(9)));
    computeDesiredMaintenance(v);
    v.planDays = fieldNumber(client.field(12));
    if (client.visits.empty()) {
        v.startDay = v.latestDay = dayNumber(sixDigitDate(dateNumber(client.field(1))));
    } else {
        v.startDay = visitDay(client.visits.front());
        v.latestDay = visitDay(client.visits.back());
    }
    v.targetDay = v.planDays + v.startDay;
    v.daysRemaining = v.targetDay - v.latestDay;
    v.dailyChange = dailyKcalChange(v.change.totalKcal, v.daysRemaining);
    v.intake = planIntake(v.change.totalKcal, v.dailyChange,
                          static_cast<float>(fieldNumber(client.field(13))), v.maintenance);
    return v;
}

}  // namespace dietrix::fitness
