#include <cstring>

#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class KcalReportTest : public FitnessScreenTest {
  protected:
    void expectLine(int r, int col, const std::string& line) {
        EXPECT_EQ(text(r, col, static_cast<int>(line.size())), line) << r;
    }
};

TEST_F(KcalReportTest, LosingClientLineByLine) {
    storeLosingClient();
    run("B1<Enter>E");
    struct Line {
        int row, col;
        const char* text;
    } lines[] = {
        {1, 26, "Kcal Requirements for Jane Doe"},
        {3, 11, "Your current weight is 180 Lbs."},
        {5, 11, "At your current weight and activity level"},
        {6, 11, "you expend 2914 Kcals/Day."},
        {8, 11, "This is the amount of calories you could take in"},
        {9, 11, "if you wanted to maintain yourself at your current weight."},
        {11, 11, "The kcalorie difference required for you to"},
        {12, 11, "LOSE 20 Lbs in 120 days is:  -500 Kcals/Day."},
        {14, 11, "In order to achieve your goal of 160 Lbs you should:"},
        {16, 16, "*** Limit your daily food intake to 2514 calories"},
        {17, 16, "*** Increase daily activities by 100 Kcals"},
        {19, 11, "When you have achieved your desired weight of 160 Lbs, you"},
        {20, 11, "should take in 2713 Kcals/Day to maintain that weight."},
    };
    for (const Line& l : lines) {
        const int len = static_cast<int>(strlen(l.text));
        EXPECT_EQ(text(l.row, l.col, len), l.text) << l.row;
        EXPECT_EQ(text(l.row, 1, l.col - 1), std::string(l.col - 1, ' ')) << l.row;
        EXPECT_EQ(text(l.row, l.col + len, 80 - (l.col + len) + 1),
                  std::string(80 - (l.col + len) + 1, ' '))
            << l.row;
        EXPECT_EQ(attr(l.row, l.col), kNormal);
    }
    for (int r : {2, 4, 7, 10, 13, 15, 18, 21, 25}) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    // Any key leads back to the main menu.
    run("B1<Enter>E ");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
}

TEST_F(KcalReportTest, NoActivityLineWhenTheDietCoversTheChange) {
    storeLosingClient({{180, "10-01-90"}}, "700");
    run("B1<Enter>E");
    expectLine(16, 16, "*** Limit your daily food intake to 2414 calories");
    EXPECT_EQ(row(17), std::string(80, ' '));
    expectLine(18, 11, "When you have achieved your desired weight of ");
    expectLine(19, 11, "should take in");
}

TEST_F(KcalReportTest, GainingClientIncreasesIntake) {
    storeGainingClient();
    run("B1<Enter>E");
    expectLine(12, 11, "GAIN 10 Lbs in 90 days is:  +388 Kcals/Day.");
    expectLine(16, 16, "*** Increase your daily food intake to 3188 calories");
    EXPECT_EQ(row(17), std::string(80, ' '));
}

TEST_F(KcalReportTest, NoWeightChange) {
    storeClient(1,
                {"10-01-90", "Even Steven", "M", "45", "70", "160", "160", "1700", "1700", "65",
                 "2800", "90", "0"},
                {{160, "10-01-90"}});
    run("B1<Enter>E");
    expectLine(12, 11, "GAIN 0 Lbs in 90 days is:    +0 Kcals/Day.");
    expectLine(16, 16, "*** Limit your daily food intake to 2800 calories");
}

TEST_F(KcalReportTest, NoAdviceOnTheTargetDay) {
    // No day is left to spread the change over: the plan is to be lengthened first.
    storeLosingClient({{180, "10-01-90"}, {180, "01-29-91"}});
    run("B1<Enter>E");
    EXPECT_NE(row(24).find("The target date is reached: lengthen the Number of Days.  "),
              std::string::npos);
    EXPECT_EQ(row(12).find("Kcals/Day"), std::string::npos);
}

TEST_F(KcalReportTest, ALargeDailyChangeIsWrittenInFull) {
    // 220 pounds to lose in 15 days: 44000 kcal a day, past the five places of the form.
    storeClient(1,
                {"10-01-90", "Big Loss", "M", "45", "70", "400", "180", "2600", "1900", "55",
                 "4030", "15", "4000"},
                {{400, "10-01-90"}});
    run("B1<Enter>E");
    expectLine(12, 11, "LOSE 220 Lbs in 15 days is: -44000 Kcals/Day.");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r).find('%'), std::string::npos) << r;
}

// The two reports a counsellor once got: from a client whose later fields were never filled,
// and from a plan that would have an old woman eat less than nothing.
TEST_F(KcalReportTest, IncompleteDataGivesNoAdvice) {
    struct Case {
        std::vector<std::string> fields;
        long maintenance;  // field 11
        const char* missing;
    } cases[] = {
        {{"10-01-90", "No Plan", "F", "40", "64", "180", "160", "1750", "1600", "", "", "", ""},
         0,
         "Activity Factor"},
        {{"10-01-90", "No Days", "F", "40", "64", "180", "160", "1750", "1600", "55", "2713", "",
          "500"},
         2713,
         "Number of Days"},
        {{"10-01-90", "Odd Sex", "X", "40", "64", "180", "160", "1750", "1600", "55", "2713", "90",
          "500"},
         2713,
         "Sex"},
        {{"10-01-90", "Odd Age", "F", "F", "64", "180", "160", "1750", "1600", "55", "2713", "90",
          "500"},
         2713,
         "Age"},
        {{"10-01-90", "Tiny", "F", "40", "12", "180", "160", "1750", "1600", "55", "2713", "90",
          "500"},
         2713,
         "Height"},
        {{"10-01-90", "Heavy Goal", "F", "40", "64", "180", "900", "1750", "1600", "55", "2713",
          "90", "500"},
         2713,
         "Desired Weight"},
    };
    for (const Case& c : cases) {
        storeClient(1, c.fields, {{180, "10-01-90"}});
        run("B1<Enter>E");
        EXPECT_NE(row(24).find("Complete the client data first: " + std::string(c.missing) + "."),
                  std::string::npos)
            << c.missing << ": " << row(24);
        EXPECT_EQ(row(6).find("you expend"), std::string::npos) << c.missing;
    }
    // A visit weighing what no scale shows (a hand-edited file).
    storeLosingClient({{180, "10-01-90"}, {900, "10-08-90"}});
    run("B1<Enter>E");
    EXPECT_NE(row(24).find("Complete the client data first: Weight of Visit 2."),
              std::string::npos);
}

TEST_F(KcalReportTest, NeverBelowTheSafeFloor) {
    // A woman of 80, 50 inches, 90 pounds losing 5 pounds in 15 days with no activity: her
    // maintenance (890) is below the floor, so no plan length helps.
    storeClient(1,
                {"10-01-90", "Ann Old", "F", "80", "50", "90", "85", "890", "870", "0", "890", "15",
                 "1167"},
                {{90, "10-01-90"}});
    run("B1<Enter>E");
    expectLine(16, 16, "*** Limit your daily food intake to 1200 calories");
    expectLine(17, 16, "    This is the safe floor for women; the plan asks for less.");
    expectLine(18, 16, "    Losing weight safely needs more activity, not less food.");
    // Jane (maintenance 2914) losing 20 pounds in 30 days wants 2000 a day off: 914 left, below
    // her floor; 1714 a day is the most the diet may take, kept from 36 days on (60000 / 1714).
    storeClient(1,
                {"10-01-90", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                 "2914", "30", "2000"},
                {{180, "10-01-90"}});
    run("B1<Enter>E");
    expectLine(16, 16, "*** Limit your daily food intake to 1200 calories");
    expectLine(17, 16, "    This is the safe floor for women; the plan asks for less.");
    expectLine(18, 16, "    The plan needs more days: with 36 days remaining");
    expectLine(19, 16, "    the intake stays at 1200 calories or more.");
    // The floors come from the settings when the file holds them; a man's is the second.
    writeFile("trimsets", "3000,3500,0,0,0,1300,1600\n");
    run("B1<Enter>E");
    expectLine(16, 16, "*** Limit your daily food intake to 1300 calories");
    storeClient(1,
                {"10-01-90", "Joe Doe", "M", "35", "70", "180", "160", "1880", "1750", "0", "1880",
                 "30", "2000"},
                {{180, "10-01-90"}});
    run("B1<Enter>E");
    expectLine(16, 16, "*** Limit your daily food intake to 1600 calories");
    expectLine(17, 16, "    This is the safe floor for men; the plan asks for less.");
}

}  // namespace
}  // namespace dietrix::fitness::test
