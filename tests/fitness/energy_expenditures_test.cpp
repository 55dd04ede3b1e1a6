#include "fitness/data/expenditure.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

TEST(KcalPerDay, HoursADayOfTheRate) {
    struct Case {
        long kcalHour;
        int minutes;
        bool perWeek;
        long perDay;
    } cases[] = {
        {544, 30, false, 272},                         // 150 pounds, MET 8, half an hour
        {544, 210, true, 272},                         // the same as minutes a week
        {544, 200, true, 259},                         // 259.05, rounded down
        {408, 1440, false, 9792}, {101, 1, false, 1},  // 1.68 rounded down
        {59, 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kcalPerDay({"x", c.kcalHour, c.minutes, c.perWeek}), c.perDay)
            << c.kcalHour << " " << c.minutes;
    }
    ExpenditureTotals t = expenditureTotals({{"a", 544, 30, false}, {"b", 408, 70, true}}, 2914);
    EXPECT_EQ(t.perDay, 272 + 68);
    EXPECT_EQ(t.perWeek, 340 * 7);
    EXPECT_EQ(t.percentOfMaintenance, 12);  // 11.67
}

class EnergyExpendituresTest : public FitnessScreenTest {
  protected:
    void storeClientOf150() {
        storeClient(1,
                    {"10-01-90", "Pat Doe", "F", "35", "64", "150", "140", "1420", "1390", "55",
                     "2201", "120", "100"},
                    {{150, "10-01-90"}});
    }
};

TEST_F(EnergyExpendituresTest, MetEightForHalfAnHourAt150Pounds) {
    storeClientOf150();
    run("B1<Enter>HA");
    EXPECT_NE(row(4).find("Kcals/Hour for Body Weight of 150 Lbs"), std::string::npos);
    EXPECT_EQ(text(15, 23, 2), "H>");
    EXPECT_EQ(text(15, 28, 10), "Activity 8");
    EXPECT_EQ(text(15, 54, 4), " 544");
    run("B1<Enter>HAH30<Enter>D");
    const std::string title = "Energy Expenditures for Pat Doe";
    EXPECT_EQ(text(2, titleColumn(title), static_cast<int>(title.size())), title);
    EXPECT_EQ(text(8, 3, 2), "A>");
    EXPECT_EQ(text(8, 7, 10), "Activity 8");
    EXPECT_EQ(text(8, 35, 6), "   544");
    EXPECT_EQ(text(8, 43, 9), "   30/day");
    EXPECT_EQ(text(8, 57, 6), "   272");
    EXPECT_EQ(text(8, 68, 7), "   1904");
    EXPECT_EQ(text(21, 57, 6), "   272");
    EXPECT_EQ(attr(21, 57), kBright);
    EXPECT_NE(row(22).find("That is 12% of the 2201 Kcals/Day that maintain the current weight."),
              std::string::npos);
    // 30000 kcal in 120 days is 250 a day; the diet takes 100, activity is to give 150.
    EXPECT_NE(row(20).find("The plan asks for 150 Kcals/Day more activity: these cover it."),
              std::string::npos)
        << row(20);
    // Minutes a week are a seventh a day; a second line adds to the totals.
    run("B1<Enter>HAH30<Enter>DAH210<Enter>W");
    EXPECT_EQ(text(9, 43, 9), "  210/wk ");
    EXPECT_EQ(text(9, 57, 6), "   272");
    EXPECT_EQ(text(21, 57, 6), "   544");
    // R removes a line by its letter.
    run("B1<Enter>HAH30<Enter>DAH210<Enter>WRA");
    EXPECT_EQ(text(8, 43, 9), "  210/wk ");
    EXPECT_EQ(text(9, 3, 2), "  ");
}

TEST_F(EnergyExpendituresTest, RefusedEntries) {
    storeClientOf150();
    struct Case {
        const char* keys;
        const char* message;  // on row 24
    } cases[] = {
        {"AH0<Enter>", "Enter the minutes as a whole number, 1 to 10080."},
        {"AH<Enter>", "Enter the minutes as a whole number, 1 to 10080."},
        {"AH1441<Enter>D", "A day has 1440 minutes: enter 1 to 1440 a day."},
        {"AN", "Choose an activity by letter."},  // past the page: a beep, asked again
        {"X", "A)dd an activity"},
        {"R", "A)dd an activity"},  // nothing to remove yet
    };
    for (const Case& c : cases) {
        HeadlessResult r = run(std::string("B1<Enter>H") + c.keys);
        EXPECT_EQ(r.beeps, 1) << c.keys;
        EXPECT_NE(row(24).find(c.message), std::string::npos) << c.keys << ": " << row(24);
    }
    // Esc backs up: from the minutes to the screen, from the screen to the main menu.
    run("B1<Enter>HAH<Esc>");
    EXPECT_NE(row(24).find("A)dd an activity"), std::string::npos);
    EXPECT_EQ(text(8, 3, 2), "  ");
    run("B1<Enter>HAH<Esc><Esc>");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
}

TEST_F(EnergyExpendituresTest, NeedsAClientWithWeightAndMaintenance) {
    run("H");
    EXPECT_NE(row(24).find("No client file in memory.  " + kPressNowText), std::string::npos);
    storeClient(
        1, {"10-01-90", "Pat Doe", "F", "35", "64", "150", "140", "1420", "1390", "", "", "", ""},
        {{150, "10-01-90"}});
    run("B1<Enter>H");
    EXPECT_NE(row(24).find("Complete the client data first: Maintenance Kcals."),
              std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
