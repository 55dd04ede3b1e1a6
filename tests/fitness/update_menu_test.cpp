#include "fitness/data/dates.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class UpdateMenuTest : public FitnessScreenTest {};

const std::string kWeightPrompt =
    "<Esc>=Back up                Please enter current weight for visit #2: ";
const std::string kDatePrompt = "<Esc>=Back up                   Please enter date for visit #2: ";
const std::string kMaintenancePrompt =
    "<Esc>=Back up       Please enter kcals/day to maintain current weight: ";

TEST_F(UpdateMenuTest, MenuOfTheClientInMemory) {
    storeLosingClient();
    run("B1<Enter>C");
    const std::string title = "Update/Change/Review Client #1 - Jane Doe";
    EXPECT_EQ(text(2, titleColumn(title), static_cast<int>(title.size())), title);
    EXPECT_EQ(text(9, 29, 19), "A)  ADD a new visit");
    EXPECT_EQ(text(15, 29, 29), "D)  CHANGE/REVIEW client data");
    EXPECT_EQ(text(17, 29, 13), "E)  Main Menu");
    EXPECT_EQ(attr(9, 29), kNormal);
    const std::string prompt = "<Esc>=Back up          Please press letter of desired selection.";
    EXPECT_EQ(text(24, titleColumn(prompt), static_cast<int>(prompt.size())), prompt);
}

TEST_F(UpdateMenuTest, KeysOfTheMenu) {
    storeLosingClient();
    struct Case {
        const char* keys;
        int beeps;
        bool mainMenu;
    } cases[] = {
        {"Z", 1, false}, {"1<Up>", 2, false}, {"B", 0, false},
        {"c", 0, false}, {"E", 0, true},      {"<Esc>", 0, true},
    };
    for (const Case& c : cases) {
        HeadlessResult r = run(std::string("B1<Enter>C") + c.keys);
        EXPECT_EQ(r.beeps, c.beeps) << c.keys;
        EXPECT_EQ(row(2).find("Trimform Program") != std::string::npos, c.mainMenu) << c.keys;
    }
}

TEST_F(UpdateMenuTest, WeightPromptAndVisitList) {
    storeLosingClient();
    run("B1<Enter>CA");
    const std::string title = "Adding a New Visit to Client #1 - Jane Doe";
    EXPECT_EQ(text(2, titleColumn(title), static_cast<int>(title.size())), title);
    EXPECT_EQ(text(5, 3, 19), " 1.  180   10-01-90");
    EXPECT_EQ(attr(5, 3), kNormal);
    EXPECT_EQ(text(24, 3, static_cast<int>(kWeightPrompt.size())), kWeightPrompt);
    EXPECT_EQ(attr(24, 3), kBright);
    const int col = 3 + static_cast<int>(kWeightPrompt.size());
    EXPECT_EQ(text(24, col, 4), "\xB0\xB0\xB0 ");
    EXPECT_EQ(cursorCol(), col);
}

TEST_F(UpdateMenuTest, WeightAboveTheLimitBeepsAndStartsAfresh) {
    storeLosingClient();
    const int col = 3 + static_cast<int>(kWeightPrompt.size());
    HeadlessResult r = run("B1<Enter>CA50");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_EQ(text(24, col, 3), "50\xB0");
    r = run("B1<Enter>CA500");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(text(24, col, 3), "\xB0\xB0\xB0");
    EXPECT_EQ(cursorCol(), col);
}

TEST_F(UpdateMenuTest, WeightsBelow80AndEmptyEntriesAreAskedAgain) {
    storeLosingClient();
    for (const char* keys : {"79<Enter>", "<Enter>", "ab<Enter>"}) {
        HeadlessResult r = run(std::string("B1<Enter>CA") + keys);
        EXPECT_EQ(r.beeps, 1) << keys;
        EXPECT_NE(row(24).find("Please enter current weight"), std::string::npos) << keys;
    }
    // Refused keys of the entry line.
    HeadlessResult r = run("B1<Enter>CA;,<Up><Right><Left>");
    EXPECT_EQ(r.beeps, 5);
}

TEST_F(UpdateMenuTest, ProposedDateIsAWeekOrTwoAfterTheFirstVisit) {
    const int col = 3 + static_cast<int>(kDatePrompt.size());
    storeLosingClient();
    run("B1<Enter>CA175<Enter>");
    EXPECT_EQ(text(24, 3, static_cast<int>(kDatePrompt.size())), kDatePrompt);
    EXPECT_EQ(text(24, col, 11), "10-08-90\xB0\xB0 ");
    // Two visits or more: two weeks after the first, or when that is not after the latest visit
    // (which the date check would refuse), two weeks after the latest.
    storeLosingClient({{180, "10-01-90"}, {178, "10-08-90"}});
    run("B1<Enter>CA175<Enter>");
    EXPECT_NE(row(24).find("for visit #3: "), std::string::npos);
    EXPECT_NE(row(24).find("10-15-90"), std::string::npos);
    storeLosingClient({{180, "10-01-90"}, {178, "10-20-90"}});
    HeadlessResult r = run("B1<Enter>CA175<Enter>");
    EXPECT_NE(row(24).find("11-03-90"), std::string::npos);
    // The proposal itself is taken: on to the maintenance prompt without a beep.
    r = run("B1<Enter>CA175<Enter><Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos);
    // Near the target day the proposal stops on it.
    storeLosingClient({{180, "10-01-90"}, {178, "01-20-91"}});
    run("B1<Enter>CA175<Enter>");
    EXPECT_NE(row(24).find("01-29-91"), std::string::npos);
}

TEST_F(UpdateMenuTest, DatesAcrossTheWindow) {
    // A visit in 2000 ("00") follows one in 1999.
    storeClient(1,
                {"12-20-99", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                 "2914", "120", "400"},
                {{180, "12-20-99"}});
    HeadlessResult r = run("B1<Enter>CA175<Enter>01-03-00<Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos);
    // At the window's end the proposal stops on its last day, and says so.
    storeClient(1,
                {"12-01-49", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                 "2914", "120", "400"},
                {{180, "12-01-49"}, {178, "12-25-49"}});
    run("B1<Enter>CA175<Enter>");
    EXPECT_NE(row(24).find("Dates end with 12-31-49: the proposal stops there."),
              std::string::npos);
    r = run("B1<Enter>CA175<Enter> ");
    EXPECT_NE(row(24).find("12-31-49"), std::string::npos);
    r = run("B1<Enter>CA175<Enter> <Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos);
    // With the last visit on the window's last day no later one can be stored.
    storeClient(1,
                {"12-01-49", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                 "2914", "120", "400"},
                {{180, "12-01-49"}, {178, "12-31-49"}});
    run("B1<Enter>CA");
    EXPECT_NE(row(24).find("No later visit date can be stored."), std::string::npos);
    // A visit on the target day ends the plan: its days are to be lengthened first.
    storeLosingClient({{180, "10-01-90"}, {170, "01-29-91"}});
    run("B1<Enter>CA");
    EXPECT_NE(row(24).find("The target date is reached: lengthen the Number of Days."),
              std::string::npos);
}

TEST_F(UpdateMenuTest, ALeapDayComesBetweenFebruary28AndMarch1) {
    storeClient(1,
                {"02-20-24", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                 "2914", "120", "400"},
                {{180, "02-20-24"}, {179, "02-28-24"}, {178, "02-29-24"}});
    // February 29 and March 1 share a day number; the visit of March 1 is still the later one.
    HeadlessResult r = run("B1<Enter>CA175<Enter>03-01-24<Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos);
    r = run("B1<Enter>CA175<Enter>02-29-24<Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("Enter a date that is later than last visit."), std::string::npos);
    // Changed, the leap day stays after February 28.
    r = run("B1<Enter>CB<Enter><Enter>02-28-24<Enter>");
    EXPECT_NE(row(24).find("Enter a date later than visit 2."), std::string::npos);
}

TEST_F(UpdateMenuTest, DateRules) {
    storeLosingClient();  // the target day is 01-29-91
    struct Case {
        const char* date;
        int beeps;
        const char* message;  // on row 24, or "" when the date is taken
    } cases[] = {
        {"10-01-90", 1, "Enter a date that is later than last visit.  "},
        {"09-30-90", 1, "Enter a date that is later than last visit.  "},
        {"01-30-91", 1, "Enter a date that is before target date.  "},
        {"01-29-91", 0, ""},
        {"10-02-90", 0, ""},
        {"13-02-90", 1, "The month must be 1 to 12."},
        {"10-0", 1, "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"11-31-90", 1, "Nov 1990 has days 1 to 30."},
        {"02-29-91", 1, "Feb 1991 has days 1 to 28."},
        {"10-15-1990", 0, ""},
        {"10-15-2090", 1, "The year must be 1950 to 2049."},
    };
    for (const Case& c : cases) {
        // The entry starts with the proposal; the date typed replaces it from the first place.
        std::string padded = std::string(c.date) + std::string(10 - strlen(c.date), ' ');
        HeadlessResult r = run("B1<Enter>CA175<Enter>" + padded + "<Enter>");
        EXPECT_EQ(r.beeps, c.beeps) << c.date;
        if (*c.message) {
            EXPECT_NE(row(24).find(c.message), std::string::npos) << c.date << ": " << row(24);
        } else {
            EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos) << c.date;
        }
    }
}

TEST_F(UpdateMenuTest, AVisitWritesOnlyTheVisitFiles) {
    storeLosingClient();
    const std::string trim1 = readFile("trim1");
    const int col = 3 + static_cast<int>(kMaintenancePrompt.size());
    run("B1<Enter>CA175<Enter><Enter>");
    // The maintenance of the new weight is proposed: REE 1500 at 175 pounds, and 55 %.
    EXPECT_EQ(text(24, col, 5), "2325 ");
    run("B1<Enter>CA175<Enter><Enter>2300<Enter>");
    const std::string title = "Update/Change/Review Client #1 - Jane Doe";
    EXPECT_EQ(text(2, titleColumn(title), static_cast<int>(title.size())), title);
    EXPECT_EQ(readFile("trim1"), trim1);  // field 11 keeps 2914
    EXPECT_EQ(readFile("trim2").substr(0, 4), std::string("\xB4\x00\xAF\x00", 4));
    // The report takes the new weight and the maintenance entered with the visit.
    run("B1<Enter>CA175<Enter><Enter>2300<Enter>EE");
    EXPECT_EQ(text(3, 11, 30), "Your current weight is 175 Lbs");
    EXPECT_EQ(text(6, 11, 26), "you expend 2300 Kcals/Day.");
}

TEST_F(UpdateMenuTest, MaintenanceBelowOneIsAskedAgain) {
    storeLosingClient();
    HeadlessResult r = run("B1<Enter>CA175<Enter><Enter>0   <Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find(kMaintenancePrompt), std::string::npos);
}

TEST_F(UpdateMenuTest, EscWalksBackOnePromptAtATime) {
    storeLosingClient();
    run("B1<Enter>CA175<Enter><Enter><Esc>");
    EXPECT_NE(row(24).find(kDatePrompt), std::string::npos);
    run("B1<Enter>CA175<Enter><Enter><Esc><Esc>");
    EXPECT_NE(row(24).find(kWeightPrompt), std::string::npos);
    run("B1<Enter>CA175<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_NE(row(9).find("A)  ADD a new visit"), std::string::npos);
    EXPECT_EQ(loadClient(dir_.path(), 1).visitCount(), 1);  // nothing written
}

std::vector<std::pair<int, std::string>> dailyVisits(int count) {
    std::vector<std::pair<int, std::string>> v;
    for (int k = 0; k < count; ++k) v.push_back({180 - k, dateTextOf(dateParts(33124 + k))});
    return v;
}

TEST_F(UpdateMenuTest, VisitListInThreeColumns) {
    storeLosingClient(dailyVisits(35));
    run("B1<Enter>CA");
    struct Place {
        int visit, row, col;
        const char* line;
    } places[] = {
        {1, 5, 3, " 1.  180   10-01-90"},    {16, 20, 3, "16.  165   10-16-90"},
        {17, 21, 3, "17.  164   10-17-90"},  {18, 5, 27, "18.  163   10-18-90"},
        {34, 21, 27, "34.  147   11-03-90"}, {35, 5, 51, "35.  146   11-04-90"},
    };
    for (const Place& p : places) EXPECT_EQ(text(p.row, p.col, 19), p.line) << p.visit;
    EXPECT_NE(row(24).find("for visit #36: "), std::string::npos);
}

TEST_F(UpdateMenuTest, FiftyVisitsAreTheMost) {
    storeLosingClient(dailyVisits(50));
    run("B1<Enter>CA");
    EXPECT_NE(row(24).find("Maximum number of visits input.  " + kPressNowText), std::string::npos);
    run("B1<Enter>CA ");
    EXPECT_NE(row(9).find("A)  ADD a new visit"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
