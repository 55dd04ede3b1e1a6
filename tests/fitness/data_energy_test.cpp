#include <gtest/gtest.h>

#include "fitness/data/dates.h"
#include "fitness/data/energy.h"

namespace dietrix::fitness {
namespace {

Settings settings3000() {
    Settings s;
    s.values = {3000, 3500, 0, 0, 0};
    return s;
}

TEST(RestingEnergy, HarrisBenedictWithTheAdjustedWeight) {
    struct Case {
        int sex, age, height, pounds, desired;
        float beforeRounding, ree;
    } cases[] = {
        {2, 30, 70, 180, 200, 1875.1f, 1880},  // gaining: the current weight
        {2, 30, 70, 180, 160, 1781.6f, 1780},  // losing: desired + a quarter of the excess
        {1, 40, 64, 150, 150, 1419.2f, 1420},
    };
    for (const Case& c : cases) {
        float kg = poundsToKg(static_cast<float>(c.pounds));
        float desiredKg = poundsToKg(static_cast<float>(c.desired));
        float w = reeWeightKg(kg, desiredKg);
        float sum = reeFormula(c.sex, static_cast<float>(c.age), c.height * kCmPerInch, w);
        EXPECT_NEAR(sum, c.beforeRounding, 0.05f) << c.pounds << " to " << c.desired;
        EXPECT_EQ(restingEnergy(c.sex, static_cast<float>(c.age), c.height, kg, desiredKg), c.ree);
    }
}

TEST(RestingEnergy, AdjustedWeightAndConversions) {
    EXPECT_NEAR(poundsToKg(180), 81.63f, 0.005f);
    EXPECT_NEAR(poundsToKg(160), 72.56f, 0.005f);
    EXPECT_NEAR(reeWeightKg(poundsToKg(180), poundsToKg(160)), 74.83f, 0.005f);
    EXPECT_NEAR(70 * kCmPerInch, 177.8f, 0.001f);
}

TEST(RestingEnergy, ForTheDesiredWeightNeverAdjusts) {
    // 13.75 x 90.70 - 6.76 x 30 + 5 x 177.8 + 66.47 = 1999.8
    EXPECT_EQ(restingEnergyForDesired(2, 30, 70, poundsToKg(200)), 2000);
    // Losing to 160: 13.75 x 72.56 ... = 1750.9, not the adjusted 1781.6
    EXPECT_EQ(restingEnergyForDesired(2, 30, 70, poundsToKg(160)), 1750);
}

TEST(RoundToTens, HalvesAwayFromZero) {
    EXPECT_EQ(roundToTens(1875.1f), 1880);
    EXPECT_EQ(roundToTens(1874.9f), 1870);
    EXPECT_EQ(roundToTens(1875.0f), 1880);
    EXPECT_EQ(roundToTens(1419.2f), 1420);
}

TEST(Maintenance, ActivityShareRoundedThenAdded) {
    struct Case {
        float ree, factor;
        long kcal;
    } cases[] = {
        {1880, 0.55f, 2914}, {1880, 0.0f, 1880},
        {1420, 0.30f, 1846}, {1870, 0.55f, 2899},  // 1028.5 rounds up
        {0, 1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(maintenanceKcal(c.ree, c.factor), c.kcal) << c.ree;
}

TEST(WeightChange, DirectionTextAndTotal) {
    WeightChange lose = weightChange(180, 160, settings3000());
    EXPECT_EQ(lose.pounds, -20);
    EXPECT_EQ(lose.text, " 20 Lbs");
    EXPECT_EQ(lose.kcalPerPound, 3000);
    EXPECT_EQ(lose.totalKcal, -60000);
    EXPECT_EQ(lose.direction, "LOSE");
    EXPECT_EQ(changeWord(lose.totalKcal), "Decrease");

    WeightChange gain = weightChange(150, 160, settings3000());
    EXPECT_EQ(gain.pounds, 10);
    EXPECT_EQ(gain.kcalPerPound, 3500);  // per pound gained
    EXPECT_EQ(gain.totalKcal, 35000);
    EXPECT_EQ(gain.direction, "GAIN");
    EXPECT_EQ(changeWord(gain.totalKcal), "Increase");

    WeightChange none = weightChange(150, 150, settings3000());
    EXPECT_EQ(none.text, " 0 Lbs");
    EXPECT_EQ(none.direction, "GAIN");
    EXPECT_EQ(changeWord(none.totalKcal), "Increase");
    EXPECT_EQ(dailyKcalChange(none.totalKcal, 120), 0);
}

TEST(DailyKcalChange, RoundedDownAndWholeWithoutDaysLeft) {
    struct Case {
        float total;
        long days;
        float daily;
    } cases[] = {
        {-60000, 120, -500},  {-60000, 7, -8572}, {35000, 120, 291}, {-60000, 0, -60000},
        {-60000, -5, -60000}, {35000, 1, 35000},  {-3000, 180, -17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dailyKcalChange(c.total, c.days), c.daily) << c.total << "/" << c.days;
    }
}

TEST(PlanIntake, SplitsTheChangeBetweenDietAndActivity) {
    struct Case {
        float total, daily, diet;
        float dietAfter, activity, intake;
    } cases[] = {
        // losing: the diet change is capped by the need; what it leaves goes to activity
        {-60000, -500, 700, 500, 0, 2000 - 500},
        {-60000, -500, 400, 400, 100, 2000 - 400},
        {-60000, -500, 500, 500, 0, 2000 - 500},
        // gaining: the diet change is at least the daily change
        {36000, 300, 200, 300, 0, 2000 + 300},
        {36000, 300, 500, 500, 200, 2000 + 500},
        // no change counts as losing nothing
        {0, 0, 0, 0, 0, 2000},
    };
    for (const Case& c : cases) {
        IntakePlan p = planIntake(c.total, c.daily, c.diet, 2000);
        EXPECT_EQ(p.dietChange, c.dietAfter) << c.total << " " << c.diet;
        EXPECT_EQ(p.activityIncrease, c.activity) << c.total << " " << c.diet;
        EXPECT_EQ(p.newIntake, c.intake) << c.total << " " << c.diet;
    }
}

TEST(ExerciseTable, StepsAndLimits) {
    std::vector<ExerciseLine> t = exerciseTable(-60000);
    ASSERT_EQ(t.size(), 18u);
    // 15 days: |k| = 4000 is still shown
    EXPECT_EQ(t[0].days, 15);
    EXPECT_TRUE(t[0].shown);
    EXPECT_EQ(t[0].dietStep, 0);
    EXPECT_EQ(t[0].exercise, 4000);
    EXPECT_EQ(t[1].dietStep, 500);
    EXPECT_EQ(t[1].exercise, 3500);
    EXPECT_EQ(t[2].dietStep, 1000);
    EXPECT_EQ(t[2].exercise, 3000);
    // 120 days: k = -500
    EXPECT_EQ(t[12].days, 120);
    EXPECT_TRUE(t[12].shown);
    EXPECT_EQ(t[12].exercise, 500);
    EXPECT_TRUE(t[13].shown);
    EXPECT_EQ(t[13].exercise, 0);
    EXPECT_FALSE(t[14].shown);
    EXPECT_EQ(t[14].days, 120);

    std::vector<ExerciseLine> big = exerciseTable(-70000);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(big[s].days, 15);
        EXPECT_FALSE(big[s].shown);  // |k| = 4666.7
    }
    EXPECT_TRUE(big[3].shown);  // 30 days: k = -2333.3
    EXPECT_NEAR(big[3].exercise, 2333.33f, 0.01f);

    std::vector<ExerciseLine> gain = exerciseTable(36000);  // k = 2400 at 15 days
    EXPECT_FALSE(gain[0].shown);                            // 500 - 2400 below 0
    EXPECT_EQ(gain[15].days, 180);                          // k = 200
    EXPECT_TRUE(gain[15].shown);
    EXPECT_EQ(gain[15].dietStep, 500);
    EXPECT_EQ(gain[15].exercise, 300);
    EXPECT_EQ(gain[17].dietStep, 1500);
    EXPECT_EQ(gain[17].exercise, 1300);
}

Client losingClient() {
    Client c = newClient();
    c.number = 1;
    const char* fields[] = {"10-01-90", "Jane Doe", "f",  "35",   "64",  "180", "160",
                            "1780",     "1750",     "55", "9999", "120", "700"};
    for (int k = 1; k <= kFieldCount; ++k) c.field(k) = fields[k - 1];
    appendVisit(c, 180, "10-01-90");
    return c;
}

TEST(DeriveClientValues, FromTheStoredFields) {
    ClientValues v = deriveClientValues(losingClient(), settings3000(), 2914);
    EXPECT_EQ(v.name, "Jane Doe");
    EXPECT_EQ(v.sexCode, 1);
    EXPECT_EQ(v.sexText, "Female");
    EXPECT_EQ(v.ageText, "35 Years");
    EXPECT_EQ(v.weightText, "180 Lbs");
    EXPECT_EQ(v.heightText, "64 Ins");
    EXPECT_EQ(v.desiredWeightText, "160 Lbs");
    EXPECT_EQ(v.ree, 1780);  // stored, not recomputed
    EXPECT_FLOAT_EQ(v.activityFactor, 0.55f);
    EXPECT_EQ(v.maintenance, 2914);  // the run's value, not field 11
    EXPECT_EQ(v.desiredKcal, maintenanceKcal(1750, 0.55f));
    EXPECT_EQ(v.change.totalKcal, -60000);
    EXPECT_EQ(v.startDay, 33124);
    EXPECT_EQ(v.targetDay, 33244);
    EXPECT_EQ(v.daysRemaining, 120);
    EXPECT_EQ(v.dailyChange, -500);
    EXPECT_EQ(v.intake.dietChange, 500);
    EXPECT_EQ(v.intake.newIntake, 2914 - 500);
    EXPECT_EQ(clientSummaryLine(v), "Jane Doe - Female - 35 Years - 180 Lbs - 64 Ins");
}

TEST(DeriveClientValues, TheLatestVisitSetsWeightAndDaysRemaining) {
    Client c = losingClient();
    appendVisit(c, 170, "11-30-90");  // day 60 of the plan
    ClientValues v = deriveClientValues(c, settings3000(), 2914);
    EXPECT_EQ(v.currentWeight, 170);
    EXPECT_EQ(v.weightText, "170 Lbs");
    EXPECT_EQ(v.change.pounds, -10);
    EXPECT_EQ(v.daysRemaining, 60);
    EXPECT_EQ(v.dailyChange, -500);  // -30000 / 60

    appendVisit(c, 165, "01-29-91");  // on the target day: the whole change at once
    v = deriveClientValues(c, settings3000(), 2914);
    EXPECT_EQ(v.daysRemaining, 0);
    EXPECT_EQ(v.dailyChange, -15000);
}

TEST(DeriveClientValues, MaleCodeAndTextFromEitherCase) {
    for (const char* sex : {"M", "m"}) {
        Client c = losingClient();
        c.field(3) = sex;
        ClientValues v = deriveClientValues(c, settings3000(), 0);
        EXPECT_EQ(v.sexCode, 2);
        EXPECT_EQ(v.sexText, "Male");
    }
    Client c = losingClient();
    c.field(3) = "x";
    EXPECT_EQ(deriveClientValues(c, settings3000(), 0).sexCode, 1);
}

TEST(DeriveClientValues, NonNumericFieldsCountZero) {
    Client c = losingClient();
    c.field(4) = "ab";
    c.field(12) = "";
    ClientValues v = deriveClientValues(c, settings3000(), 0);
    EXPECT_EQ(v.age, 0);
    EXPECT_EQ(v.planDays, 0);
    EXPECT_EQ(v.dailyChange, -60000);  // no days remaining: the whole change
}

}  // namespace
}  // namespace dietrix::fitness

namespace dietrix::fitness {
namespace {

TEST(SafeIntake, TheFloorAndTheDaysThatKeepIt) {
    struct Case {
        float total;
        long maintenance;
        float newIntake, floor;
        float intake;
        bool atFloor;
        long days;
    } cases[] = {
        {-60000, 2914, 2514, 1200, 2514, false, 0},  // above the floor: the plan stands
        {-60000, 2914, 1200, 1200, 1200, false, 0},  // on it
        {-60000, 2914, 914, 1200, 1200, true, 36},   // 1714 a day at most: 35.006 days
        {-60000, 2200, 200, 1200, 1200, true, 60},   // exactly 1000 a day
        {-17500, 890, -277, 1200, 1200, true, 0},    // maintenance below the floor
        {35000, 900, 1100, 1500, 1500, true, 0},     // a gain: more days do not help
    };
    for (const Case& c : cases) {
        SafeIntake s = safeIntake(c.total, c.maintenance, c.newIntake, c.floor);
        EXPECT_EQ(s.intake, c.intake) << c.newIntake;
        EXPECT_EQ(s.atFloor, c.atFloor) << c.newIntake;
        EXPECT_EQ(s.daysForFloor, c.days) << c.newIntake;
        if (s.daysForFloor > 0) {
            // The days found keep the floor, and one day fewer would not.
            EXPECT_LE(-dailyKcalChange(c.total, s.daysForFloor), c.maintenance - c.floor);
            EXPECT_GT(-dailyKcalChange(c.total, s.daysForFloor - 1), c.maintenance - c.floor);
        }
    }
}

}  // namespace
}  // namespace dietrix::fitness
