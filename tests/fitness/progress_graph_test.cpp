#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class ProgressGraphTest : public FitnessScreenTest {};

TEST_F(ProgressGraphTest, LosingClient) {
    storeLosingClient({{180, "10-01-90"}, {170, "11-30-90"}});
    run("B1<Enter>G");
    // Axes
    for (int r = 1; r <= 18; ++r) EXPECT_EQ(text(r, 8, 1), "\xB3") << r;
    EXPECT_EQ(text(19, 8, 72), "\xC0" + std::string(71, '\xC4'));
    EXPECT_EQ(attr(19, 8), kNormal);
    // Words and the weight scale
    EXPECT_EQ(text(2, 1, 5), "Start");
    EXPECT_EQ(text(3, 1, 6), "Weight");
    EXPECT_EQ(text(16, 1, 4), "Goal");
    EXPECT_EQ(text(17, 1, 6), "Weight");
    struct Scale {
        int row;
        const char* weight;
    } scale[] = {{1, "180"}, {7, "173"}, {12, "167"}, {18, "160"}};
    for (const Scale& s : scale) EXPECT_EQ(text(s.row, 4, 3), s.weight) << s.row;
    // The first plus sign, the desired line and the visit 60 days on at 170 pounds
    EXPECT_EQ(text(1, 9, 1), "+");
    EXPECT_EQ(attr(1, 9), kBright);
    EXPECT_EQ(text(2, 15, 1), "*");
    EXPECT_EQ(text(18, 79, 1), "*");
    EXPECT_EQ(text(10, 44, 1), "+");
    EXPECT_EQ(attr(10, 44), kBright);
    EXPECT_EQ(attr(2, 15), kNormal);
    // Legend and dates written downwards
    EXPECT_EQ(text(14, 15, 23), "* Desired weight change");
    EXPECT_EQ(text(16, 15, 17), "+ Actual progress");
    EXPECT_EQ(down(20, 9, 5), "Oct01");
    EXPECT_EQ(down(20, 79, 5), "Jan29");  // 10-01-90 + 120 days
    EXPECT_EQ(down(20, 44, 5), "Nov30");
    // The bottom line in reverse
    const std::string bottom =
        "                        P)rint                \x11\xC4\xC4\xD9"
        "=End                         ";
    EXPECT_EQ(text(25, 1, 79), bottom);
    EXPECT_EQ(attr(25, 1), kReverse);
    EXPECT_EQ(attr(25, 79), kReverse);
    run("B1<Enter>Gx");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
}

TEST_F(ProgressGraphTest, DesiredLineOfTwelveAsterisks) {
    storeLosingClient();
    run("B1<Enter>G");
    int stars = 0;
    for (int r = 1; r <= 18; ++r) {
        for (int c = 9; c <= 80; ++c) stars += text(r, c, 1) == "*";
    }
    EXPECT_EQ(stars, 12 + 1);         // and the one of the legend
    EXPECT_EQ(text(10, 44, 1), "*");  // halfway: row 9.5 and column 44
}

TEST_F(ProgressGraphTest, GainingClient) {
    storeGainingClient();
    run("B1<Enter>G");
    EXPECT_EQ(text(2, 1, 4), "Goal");
    EXPECT_EQ(text(16, 1, 5), "Start");
    EXPECT_EQ(text(1, 4, 3), "170");
    EXPECT_EQ(text(18, 4, 3), "160");
    EXPECT_EQ(text(18, 9, 1), "+");
    EXPECT_EQ(text(1, 9, 1), " ");
    EXPECT_EQ(text(3, 15, 23), "* Desired weight change");
    EXPECT_EQ(text(5, 15, 17), "+ Actual progress");
    EXPECT_EQ(text(17, 15, 1), "*");  // rising: 18 - 17 / 12
    EXPECT_EQ(text(1, 79, 1), "*");
    EXPECT_EQ(down(20, 79, 5), "Feb03");  // 11-05-90 + 90 days
}

TEST_F(ProgressGraphTest, AVisitAboveTheStartWeightShowsOnlyItsDate) {
    storeLosingClient({{180, "10-01-90"}, {185, "10-31-90"}});
    run("B1<Enter>G");
    for (int r = 1; r <= 18; ++r) EXPECT_NE(text(r, 27, 1), "+") << r;
    EXPECT_EQ(down(20, 27, 5), "Oct31");
}

TEST_F(ProgressGraphTest, NoGraphWithoutAWeightChangeOrDays) {
    storeClient(1,
                {"10-01-90", "Even Steven", "M", "45", "70", "160", "160", "1700", "1700", "65",
                 "2800", "90", "0"},
                {{160, "10-01-90"}});
    run("B1<Enter>G");
    EXPECT_NE(row(24).find("No weight change needed; progress report not meaningful.  "),
              std::string::npos);
    // Plan days of 0, as files written before they were checked may hold.
    storeClient(1,
                {"10-01-90", "Zero Days", "M", "45", "70", "180", "160", "1700", "1700", "65",
                 "2800", "0", "0"},
                {{180, "10-01-90"}, {175, "10-08-90"}});
    run("B1<Enter>G");
    EXPECT_NE(row(24).find("Complete the client data first: Number of Days.  " + kPressNowText),
              std::string::npos);
    EXPECT_EQ(text(19, 8, 1), " ");  // no axis drawn
    run("B1<Enter>G ");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
