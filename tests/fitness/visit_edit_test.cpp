#include <cstdint>

#include "fitness/data/dates.h"
#include "fitness/data/mbf.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

// Jane losing from 180 to 160 in 120 days, with four visits a week apart.
const std::vector<std::pair<int, std::string>> kFourVisits = {
    {180, "10-01-90"}, {178, "10-08-90"}, {176, "10-15-90"}, {175, "10-22-90"}};

class VisitEditTest : public FitnessScreenTest {
  protected:
    // The visits as the two visit files hold them, decoded here from the bytes: the weights of
    // "trim2" slots and the date numbers of "trim3" slots up to the first blank weight slot.
    std::vector<std::pair<int, float>> storedVisits() const {
        std::string w = readFile("trim2").substr(0, 100);
        std::string d = readFile("trim3").substr(0, 200);
        std::vector<std::pair<int, float>> out;
        for (int k = 0; k < 50; ++k) {
            auto lo = static_cast<uint8_t>(w[2 * k]), hi = static_cast<uint8_t>(w[2 * k + 1]);
            if (lo == 0x20 && hi == 0x20) break;
            MbfBytes b;
            for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(d[4 * k + i]);
            out.emplace_back(static_cast<int16_t>(lo | (hi << 8)), mbfToFloat(b));
        }
        return out;
    }
};

TEST_F(VisitEditTest, ChangingVisitTwosWeightChangesNothingElse) {
    storeLosingClient(kFourVisits);
    const std::string trim1 = readFile("trim1"), trim3 = readFile("trim3");
    const std::string trim2 = readFile("trim2");
    // The latest visit is chosen first; two times Up reaches visit 2.
    run("B1<Enter>CB<Up><Up>");
    EXPECT_EQ(attr(6, 3), kReverse);
    EXPECT_EQ(text(6, 3, 19), " 2.  178   10-08-90");
    run("B1<Enter>CB<Up><Up><Enter>");
    EXPECT_NE(row(24).find("Please enter weight for visit #2: 178"), std::string::npos);
    // The weight typed over, the date kept.
    run("B1<Enter>CB<Up><Up><Enter>170<Enter><Enter>");
    EXPECT_NE(row(2).find("Update/Change/Review"), std::string::npos);  // saved, the menu again
    auto visits = storedVisits();
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[1], std::make_pair(170, 100890.0f));
    EXPECT_EQ(visits[0].first, 180);
    EXPECT_EQ(visits[2].first, 176);
    EXPECT_EQ(visits[3].first, 175);
    EXPECT_EQ(readFile("trim1"), trim1);
    EXPECT_EQ(readFile("trim3"), trim3);
    std::string expected = trim2;
    expected[2] = static_cast<char>(170);
    EXPECT_EQ(readFile("trim2"), expected);
    // The visit list and the progress graph show it: 170 pounds 7 days in is row 10, column 13.
    run("B1<Enter>CB");
    EXPECT_EQ(text(6, 3, 19), " 2.  170   10-08-90");
    run("B1<Enter>G");
    EXPECT_EQ(text(10, 13, 1), "+");
}

// The date entry of a changed visit, ten places wide, ends inside the frame: the frame's
// bottom line is whole.
TEST_F(VisitEditTest, TheDateEntryStaysInsideTheFrame) {
    storeLosingClient(kFourVisits);
    run("B1<Enter>CB<Up><Up><Enter><Enter>");
    const std::string prompt = row(24);
    const size_t at = prompt.find("Please enter date for visit #2: 10-08-90");
    ASSERT_NE(at, std::string::npos) << prompt;
    EXPECT_LE(at + 32 + 10, 79u);  // the prompt and the whole field before the frame's column 80
    EXPECT_EQ(text(24, 80, 1), text(24, 1, 1));  // the frame's right side as its left
    run("B1<Enter>CB");
    const std::string frame = row(25);
    run("B1<Enter>CB<Up><Up><Enter><Enter>");
    EXPECT_EQ(row(25), frame);
}

TEST_F(VisitEditTest, AChangedDateStaysBetweenItsNeighbours) {
    storeLosingClient(kFourVisits);
    const std::string keys = "B1<Enter>CB<Up><Up><Enter><Enter>";  // visit 2, weight kept
    struct Case {
        const char* date;
        const char* message;  // "" when taken
    } cases[] = {
        {"10-01-90", "Enter a date later than visit 1."},
        {"10-15-90", "Enter a date before visit 3."},
        {"10-31-90", "Enter a date before visit 3."},
        {"02-30-91", "Feb 1991 has days 1 to 28."},
        {"10-14-90", ""},
        {"10-02-90", ""},
    };
    for (const Case& c : cases) {
        HeadlessResult r = run(keys + c.date + "<Enter>");
        if (*c.message) {
            EXPECT_EQ(r.beeps, 1) << c.date;
            EXPECT_NE(row(24).find(c.message), std::string::npos) << c.date << ": " << row(24);
        } else {
            EXPECT_EQ(r.beeps, 0) << c.date;
            EXPECT_EQ(storedVisits()[1].second, dateNumber(c.date)) << c.date;
            storeLosingClient(kFourVisits);
        }
    }
    // The last visit stays within the plan (the target day is 01-29-91).
    HeadlessResult r = run("B1<Enter>CB<Enter><Enter>01-30-91<Enter>");
    EXPECT_NE(row(24).find("Enter a date that is before target date."), std::string::npos);
    // A typed weight replaces the one shown.
    storeLosingClient(kFourVisits);
    run("B1<Enter>CB<Enter>95<Enter><Enter>");
    EXPECT_EQ(storedVisits()[3], std::make_pair(95, 102290.0f));
    // A weight out of range is refused as when a visit is added.
    r = run("B1<Enter>CB<Enter>70<Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("The weight must be 80 to 480 pounds."), std::string::npos);
}

TEST_F(VisitEditTest, EscBacksUpAndSavesNothing) {
    storeLosingClient(kFourVisits);
    const std::string trim2 = readFile("trim2");
    run("B1<Enter>CB<Enter>170<Enter><Esc>");  // date prompt -> weight prompt
    EXPECT_NE(row(24).find("Please enter weight for visit #4"), std::string::npos);
    run("B1<Enter>CB<Enter>170<Enter><Esc><Esc>");  // -> the visit list
    EXPECT_NE(row(24).find("<Arrows>=Choose visit"), std::string::npos);
    run("B1<Enter>CB<Enter>170<Enter><Esc><Esc><Esc>");  // -> the update menu
    EXPECT_NE(row(2).find("Update/Change/Review"), std::string::npos);
    EXPECT_EQ(readFile("trim2"), trim2);
    // The list's ends beep.
    HeadlessResult r = run("B1<Enter>CB<Down><Right><Home><Up>");
    EXPECT_EQ(r.beeps, 3);
    EXPECT_EQ(attr(5, 3), kReverse);
}

TEST_F(VisitEditTest, DeletingVisitThreeOfFour) {
    storeLosingClient(kFourVisits);
    const std::string trim1 = readFile("trim1");
    run("B1<Enter>CC<Up>");
    EXPECT_EQ(attr(7, 3), kReverse);
    run("B1<Enter>CC<Up><Enter>");
    EXPECT_NE(row(24).find("Delete visit 3 of 10-15-90? (Y/N)"), std::string::npos);
    run("B1<Enter>CC<Up><Enter>N<Esc>");
    EXPECT_EQ(storedVisits().size(), 4u);
    run("B1<Enter>CC<Up><Enter>Y");
    auto visits = storedVisits();
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_EQ(visits[0], std::make_pair(180, 100190.0f));
    EXPECT_EQ(visits[1], std::make_pair(178, 100890.0f));
    EXPECT_EQ(visits[2], std::make_pair(175, 102290.0f));
    EXPECT_EQ(readFile("trim2").size(), 100u);
    EXPECT_EQ(readFile("trim2").substr(6), std::string(94, ' '));
    EXPECT_EQ(readFile("trim3").substr(12), std::string(188, ' '));
    EXPECT_EQ(readFile("trim1"), trim1);
    run("B1<Enter>CA");
    EXPECT_EQ(text(7, 3, 19), " 3.  175   10-22-90");
    EXPECT_NE(row(24).find("for visit #4"), std::string::npos);
}

TEST_F(VisitEditTest, TheStartingVisitStays) {
    storeLosingClient(kFourVisits);
    HeadlessResult r = run("B1<Enter>CC<Home><Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("The starting visit cannot be deleted."), std::string::npos);
    storeLosingClient();
    run("B1<Enter>CC");
    EXPECT_NE(row(24).find("Only the starting visit is stored"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
