#pragma once
// The energy computations of the fitness program: resting energy expenditure (Harris-Benedict,
// with an adjusted weight for a client who is to lose), maintenance kcalories at the activity
// factor, the kcalories of the planned weight change and their split between diet and activity.
// Every value is single precision, as the stored results were computed that way.
#include <array>
#include <string>
#include <vector>

#include "fitness/data/client_files.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {

constexpr float kKgPerPound = 0.453515f;
constexpr float kCmPerInch = 2.54f;
constexpr std::array<int, 6> kPlanDays = {15, 30, 60, 90, 120, 180};

// A field text as a number: the decimal number it begins with (0 when none), rounded.
int fieldNumber(const std::string& text);

float poundsToKg(float pounds);

// The Harris-Benedict sum before rounding: sex code 2 is male, 1 female.
float reeFormula(int sexCode, float age, float heightCm, float weightKg);

// Rounded to the nearest ten (halves away from zero).
float roundToTens(float v);

// The weight the REE is computed for: the current weight, or, when the client is to lose, the
// desired weight plus a quarter of the excess.
float reeWeightKg(float currentKg, float desiredKg);

float restingEnergy(int sexCode, float age, int height, float currentKg, float desiredKg);
float restingEnergyForDesired(int sexCode, float age, int height, float desiredKg);

// (REE x factor) rounded, plus REE, rounded.
long maintenanceKcal(float ree, float activityFactor);

struct WeightChange {
    int pounds = 0;          // desired - current, rounded; positive means gain
    std::string text;        // " 20 Lbs": the magnitude with one leading blank
    float kcalPerPound = 0;  // per pound gained when gaining, else per pound lost
    float totalKcal = 0;     // pounds x kcal per pound
    std::string direction;   // "GAIN", or "LOSE" when the total is below 0
};
WeightChange weightChange(float currentPounds, float desiredPounds, const Settings& settings);

// "Increase", or "Decrease" when the total kcal change is below 0.
std::string changeWord(float totalKcal);

// The total spread over the days, rounded down; the whole total when no day remains.
float dailyKcalChange(float totalKcal, long days);

struct IntakePlan {
    float dietChange = 0;        // adjusted: never more than the daily change needs
    float activityIncrease = 0;  // what the diet change leaves to activity
    float newIntake = 0;
};
IntakePlan planIntake(float totalKcal, float dailyChange, float dietChange, long maintenance);

// The intake the kcal report advises: the plan's new intake, but never below the safe floor.
struct SafeIntake {
    float intake = 0;
    bool atFloor = false;  // the plan would need less than the floor
    // With the floor kept, the fewest days remaining that the loss needs; 0 when no number of
    // days helps (a gain, or a maintenance at or below the floor).
    long daysForFloor = 0;
};
SafeIntake safeIntake(float totalKcal, long maintenance, float newIntake, float floor);

// One line of the exercise help panel: the plan length, and when shown, the diet step and the
// exercise kcal/day that together make the daily change.
struct ExerciseLine {
    int days = 0;
    bool shown = false;
    float dietStep = 0;
    float exercise = 0;
};
// Three lines for each plan length of kPlanDays, in order.
std::vector<ExerciseLine> exerciseTable(float totalKcal);

// The working values of the client in memory.
struct ClientValues {
    std::string name;
    int sexCode = 1;
    std::string sexText = "Female";
    float age = 0;
    std::string ageText;
    int height = 0;
    std::string heightText;
    float heightCm = 0;
    float currentWeight = 0;
    std::string weightText;
    float currentKg = 0;
    float desiredWeight = 0;
    std::string desiredWeightText;
    float desiredKg = 0;
    float ree = 0;
    float reeDesired = 0;
    float activityFactor = 0;
    long maintenance = 0;
    long desiredKcal = 0;
    WeightChange change;
    int planDays = 0;
    long startDay = 0;
    long latestDay = 0;
    long targetDay = 0;
    long daysRemaining = 0;
    float dailyChange = 0;
    IntakePlan intake;
};

// Field by field, as the client data screen accepts them.
void setSex(ClientValues& v, const std::string& field3);
void setAge(ClientValues& v, const std::string& field4);
void setHeight(ClientValues& v, const std::string& field5);
void setCurrentWeight(ClientValues& v, float pounds);
void setDesiredWeight(ClientValues& v, const std::string& field7);
void computeRestingEnergy(ClientValues& v);  // REE from the weights
void computeWeightChange(ClientValues& v, const Settings& settings);
void computeRestingEnergyForDesired(ClientValues& v);
void computeDesiredMaintenance(ClientValues& v);  // desired-weight kcal
void computeMaintenance(ClientValues& v);         // maintenance kcal

// Name - Sex - Age - Weight - Height.
std::string clientSummaryLine(const ClientValues& v);

// The day number of a visit's date.
long visitDay(const Visit& visit);

// Every working value from the client in memory. The maintenance kcal is not read from the
// client record: it is the value last computed or entered during the run, passed in.
ClientValues deriveClientValues(const Client& client, const Settings& settings, long maintenance);

}  // namespace dietrix::fitness
