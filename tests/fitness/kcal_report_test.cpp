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

TEST_F(KcalReportTest, OnTheTargetDayTheWholeChangeIsDaily) {
    storeLosingClient({{180, "10-01-90"}, {180, "01-29-91"}});
    run("B1<Enter>E");
    expectLine(12, 11, "LOSE 20 Lbs in 0 days is: %-60000 Kcals/Day.");
}

}  // namespace
}  // namespace dietrix::fitness::test
