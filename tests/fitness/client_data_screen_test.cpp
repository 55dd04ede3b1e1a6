#include <cstring>

#include "fitness/data/mbf.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class ClientDataScreenTest : public FitnessScreenTest {};

// A man of 30, 70 inches, 180 pounds who wants to weigh 200.
const std::vector<std::string> kGainingMan = {"Max Gain", "M", "30", "70", "180", "200"};

std::string keysFor(const std::vector<std::string>& fields) {
    std::string keys = "A";
    for (const std::string& f : fields) keys += f + "<Enter>";
    return keys;
}

TEST_F(ClientDataScreenTest, LabelsFieldsAndClientNumber) {
    run("A");
    struct Label {
        int row, col;
        const char* text;
    } labels[] = {
        {5, 26, "Starting Date:"},
        {6, 35, "Name:"},
        {8, 28, "Age (18-99):    Years"},
        {10, 15, "Starting Weight (80-400):     Pounds"},
        {12, 7, "Resting Energy Expenditure (REE):      Kcals"},
        {14, 16, "Activity Factor (0-200):    % of REE"},
        {15, 3, "Kcals/Day to Maintain Current Weight:      Kcals"},
        {17, 9, "Change in Daily Diet Kcalories:"},
    };
    for (const Label& l : labels) {
        EXPECT_EQ(text(l.row, l.col, static_cast<int>(strlen(l.text))), l.text);
        EXPECT_EQ(attr(l.row, l.col), kNormal);
    }
    EXPECT_EQ(text(2, 27, 26), "Creating a New Client File");
    EXPECT_EQ(text(5, 41, 10), "10-01-1990");  // today's date
    EXPECT_EQ(attr(5, 41), kBright);
    EXPECT_EQ(text(5, 66, 9), "Client #1");
    EXPECT_NE(row(24).find("<Esc>=Quit    <Backspace>=Edit    \x11\xC4\xC4\xD9=Accept entry     "
                           "F10=Accept screen"),
              std::string::npos);
    EXPECT_EQ(cursorRow(), 6);  // the editor starts at the name
    EXPECT_EQ(cursorCol(), 41);
}

TEST_F(ClientDataScreenTest, DesiredWeightFillsBothReeFields) {
    run(keysFor(kGainingMan));
    EXPECT_EQ(text(12, 41, 4), "1880");
    EXPECT_EQ(cursorRow(), 12);
    run(keysFor(kGainingMan) + "<Enter>");
    EXPECT_EQ(text(13, 41, 4), "2000");  // REE at 200 pounds
}

TEST_F(ClientDataScreenTest, ActivityFactorFillsMaintenance) {
    run(keysFor(kGainingMan) + "<Enter><Enter>55<Enter>");
    EXPECT_EQ(text(15, 41, 4), "2914");
    EXPECT_EQ(text(14, 41, 2), "55");
    EXPECT_EQ(attr(14, 41), kBright);
    EXPECT_EQ(text(5, 7, 18), std::string(18, ' '));  // the activity panel is gone
}

TEST_F(ClientDataScreenTest, ActivityLevelPanelWhileField10IsEdited) {
    run(keysFor(kGainingMan) + "<Enter><Enter>");
    EXPECT_EQ(text(2, 4, 2),
              "\xDA"
              "P");
    EXPECT_EQ(text(2, 5, 32), "Physical Activity Level - Factor");
    EXPECT_EQ(attr(2, 5), kBright);
    EXPECT_EQ(text(3, 7, 23), "VERY LIGHT - 30% of REE");
    EXPECT_EQ(text(5, 7, 18), "LIGHT - 55% of REE");
    EXPECT_EQ(text(11, 7, 25), "EXCEPTIONAL - 130% of REE");
    EXPECT_EQ(text(12, 8, 59), "Doing moderate and heavy activities at least 8 hours a day.");
    EXPECT_EQ(attr(12, 8), kNormal);
    EXPECT_EQ(text(13, 76, 1), "\xD9");
    EXPECT_EQ(cursorRow(), 14);
    // Moving back to field 9 takes the panel away.
    run(keysFor(kGainingMan) + "<Enter><Enter><Left>");
    EXPECT_EQ(text(5, 7, 18), std::string(18, ' '));
    EXPECT_EQ(cursorRow(), 13);
}

TEST_F(ClientDataScreenTest, ExercisePanelDaysLabelAndDietRange) {
    // Losing 20 pounds: 60000 kcal.
    std::vector<std::string> f = {"Lou Loss", "M", "30", "70", "180", "160", "", "", "55", ""};
    run(keysFor(f));
    EXPECT_EQ(text(16, 10, 31), "Number of Days to LOSE 20 Lbs: ");
    EXPECT_EQ(text(16, 2, 8), std::string(8, ' '));
    EXPECT_EQ(attr(16, 10), kNormal);
    EXPECT_EQ(text(3, 59, 8), "Decrease");
    EXPECT_EQ(attr(3, 59), kBright);
    EXPECT_EQ(text(3, 69, 8), "Exercise");
    EXPECT_EQ(text(4, 53, 4), "Days");
    EXPECT_EQ(text(4, 60, 7), "in diet");
    EXPECT_EQ(text(4, 69, 8), "Kcal/day");
    EXPECT_EQ(text(5, 52, 1), "\xC3");
    EXPECT_EQ(text(24, 79, 1), "\xD9");
    struct Line {
        int row;
        const char* days;
        const char* step;
        const char* exercise;
    } lines[] = {
        {6, "  15", "    0 Kc", " 4000 Kc"},  {7, "  15", "  500 Kc", " 3500 Kc"},
        {8, "  15", " 1000 Kc", " 3000 Kc"},  {9, "  30", "    0 Kc", " 2000 Kc"},
        {18, " 120", "    0 Kc", "  500 Kc"}, {19, " 120", "  500 Kc", "    0 Kc"},
        {20, " 120", "        ", "        "}, {23, " 180", "        ", "        "},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(text(l.row, 53, 4), l.days) << l.row;
        EXPECT_EQ(text(l.row, 59, 8), l.step) << l.row;
        EXPECT_EQ(text(l.row, 69, 8), l.exercise) << l.row;
        EXPECT_EQ(attr(l.row, 53), kNormal);
    }
    EXPECT_EQ(cursorRow(), 16);

    run(keysFor(f) + "120<Enter>");
    EXPECT_EQ(text(6, 53, 4), std::string(4, ' '));  // the panel is gone
    EXPECT_EQ(text(16, 41, 3), "120");
    EXPECT_EQ(text(17, 7, 34), "Decrease in Daily Diet Kcalories: ");
    EXPECT_EQ(text(17, 46, 27), "Acceptable range: 0 to 500 ");
}

TEST_F(ClientDataScreenTest, GainingRangeIsAtLeastTheDailyChange) {
    std::vector<std::string> f = {"Max Gain", "M", "30", "70", "180", "200",
                                  "",         "",  "55", "",   "100"};
    run(keysFor(f));  // 20 x 3500 / 100
    EXPECT_EQ(text(17, 7, 34), "Increase in Daily Diet Kcalories: ");
    EXPECT_EQ(text(17, 46, 31), "Acceptable range: at least 700 ");
}

TEST_F(ClientDataScreenTest, PlanDaysOfZeroAreRefused) {
    std::vector<std::string> f = {"Lou Loss", "M", "30", "70", "180", "160", "", "", "55", ""};
    HeadlessResult r = run(keysFor(f) + "0<Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("Number of Days must be 1 to 999 days."), std::string::npos);
    r = run(keysFor(f) + "0<Enter> ");
    EXPECT_EQ(cursorRow(), 16);  // field 12 is asked again, its panel still shown
    EXPECT_EQ(text(6, 53, 4), "  15");
    r = run(keysFor(f) + "0<Enter> 60<Enter>");
    EXPECT_EQ(cursorRow(), 17);
    EXPECT_EQ(text(17, 46, 27), "Acceptable range: 0 to 1000");
}

TEST_F(ClientDataScreenTest, TypingPastTheLastPlaceOverwritesIt) {
    run("A<Enter><Enter>357");
    EXPECT_EQ(text(8, 41, 2), "37");
    EXPECT_EQ(cursorCol(), 42);
    run("A<Enter><Enter>357<Enter><Esc>");
    // nothing stored on Esc
    EXPECT_FALSE(std::filesystem::exists(dir_.file("trim1")));
}

TEST_F(ClientDataScreenTest, BackspaceOnlyMovesTheCursor) {
    run("AAnn<Bksp><Bksp>x<Enter>");
    EXPECT_EQ(text(6, 41, 4), "Axn ");
    run("AAnn<Bksp><Bksp><Bksp><Bksp>");  // the fourth goes back to field 1
    EXPECT_EQ(cursorRow(), 5);
}

TEST_F(ClientDataScreenTest, FieldsWrapFrom13To1AndBack) {
    // Field 2 -> 1 -> 13 by Left at the first place.
    run("A<Left><Left>");
    EXPECT_EQ(cursorRow(), 17);
    EXPECT_EQ(cursorCol(), 41);
    // Right at the last place of field 13 continues at field 1.
    run("A<Left><Left><Right><Right><Right>");
    EXPECT_EQ(cursorCol(), 44);
    run("A<Left><Left><Right><Right><Right><Right>");
    EXPECT_EQ(cursorRow(), 5);
    EXPECT_EQ(cursorCol(), 41);
}

TEST_F(ClientDataScreenTest, MovingAwayWithoutEnterKeepsTheFieldText) {
    run("AJo<Right><Right><Right>" + std::string(20, ' ') + "<Right><Left>");
    // Back on field 2: its text was never accepted, so it shows blank again.
    EXPECT_EQ(text(6, 41, 3), "   ");
    // Typed beyond the end of a stored text, the gap holds blanks as shown.
    storeLosingClient();
    std::string right9;
    for (int i = 0; i < 9; ++i) right9 += "<Right>";
    run("B1<Enter>CD" + right9 + "X<Enter><F10>");
    EXPECT_EQ(readFile("trim1").substr(10, 11), "Jane Doe X ");
}

TEST_F(ClientDataScreenTest, F10RecordsTheFirstVisitWithTodaysDate) {
    // The starting date is changed, yet the first visit keeps today's date.
    run("A<Left>09-01-90  <Enter>Lou Loss<Enter>M<Enter>30<Enter>70<Enter>150<F10>");
    EXPECT_EQ(text(2, 25, 30), "Trimform Program - Version 7.0");
    std::string trim1 = readFile("trim1");
    ASSERT_EQ(trim1.size(), 68u);
    EXPECT_EQ(trim1.substr(0, 10), "09-01-90  ");
    EXPECT_EQ(trim1.substr(40, 3), "150");
    EXPECT_EQ(readFile("trim2"), std::string("\x96\x00", 2) + std::string(98, ' '));
    EXPECT_EQ(readFile("trim3"), std::string("\x00\xAF\x43\x91", 4) + std::string(196, ' '));
}

TEST_F(ClientDataScreenTest, FirstVisitDateIsTheDayOfTheRun) {
    run("AAnn<Enter>F<Enter>40<Enter>64<Enter>150<F10>", "03-15-2024");
    std::string dates = readFile("trim3");
    MbfBytes b;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(dates[i]);
    EXPECT_EQ(mbfToFloat(b), 31524.0f);
    EXPECT_EQ(readFile("trim1").substr(0, 10), "03-15-2024");
}

TEST_F(ClientDataScreenTest, EscOnCreateLeavesNoClient) {
    storeLosingClient();
    run("B1<Enter>A<Esc>");
    EXPECT_EQ(text(5, 2, 78), std::string(78, ' '));
    run("B1<Enter>A<Esc>E");
    EXPECT_NE(row(24).find("No client file in memory."), std::string::npos);
}

TEST_F(ClientDataScreenTest, ANewClientTakesTheLowestFreeNumber) {
    storeLosingClient();
    run("AAnn<Enter>F<Enter>40<Enter>64<Enter>150<F10>");
    EXPECT_EQ(readFile("trim1").size(), 2u * 68);
    EXPECT_EQ(readFile("trim1").substr(0, 18), "10-01-90  Jane Doe");  // client 1 untouched
    EXPECT_EQ(readFile("trim1").substr(68 + 10, 3), "Ann");
    // The new client is the one in memory.
    EXPECT_NE(row(5).find("Ann - Female - 40 Years - 150 Lbs - 64 Ins"), std::string::npos);
}

TEST_F(ClientDataScreenTest, ChangeWritesTheClientRecordOnly) {
    storeLosingClient({{180, "10-01-90"}, {175, "10-08-90"}});
    std::string visitsBefore = readFile("trim2") + readFile("trim3");
    run("B1<Enter>CD");
    const std::string title = "Changing/Reviewing Client Data for Client #1 - Jane Doe";
    EXPECT_EQ(text(2, titleColumn(title), static_cast<int>(title.size())), title);
    EXPECT_EQ(text(6, 41, 8), "Jane Doe");
    EXPECT_EQ(text(12, 41, 4), "1880");
    run("B1<Enter>CDJoan<F10>");
    EXPECT_NE(row(2).find("Update/Change/Review Client #1 - Joan Doe"), std::string::npos);
    EXPECT_EQ(readFile("trim1").substr(10, 8), "Joan Doe");
    EXPECT_EQ(readFile("trim2") + readFile("trim3"), visitsBefore);
    // Esc drops the edits.
    run("B1<Enter>CDXXXX<Enter><Esc>");
    EXPECT_NE(row(2).find("Joan Doe"), std::string::npos);
    EXPECT_EQ(readFile("trim1").substr(10, 8), "Joan Doe");
}

}  // namespace
}  // namespace dietrix::fitness::test

namespace dietrix::fitness::test {
namespace {

class CheckedFieldsTest : public FitnessScreenTest {};

// Keys that reach field k of a new client with fields 2 .. k-1 accepted from `good`.
std::string toField(int k) {
    const std::vector<std::string> good = {"Ann", "F", "40", "64", "150", "140",
                                           "",    "",  "55", "",   "90",  ""};
    std::string keys = "A";
    for (int f = 2; f < k; ++f) keys += good[f - 2] + "<Enter>";
    return keys;
}

TEST_F(CheckedFieldsTest, OutOfRangeEntriesAreRefusedAndAskedAgain) {
    struct Case {
        int field;
        const char* typed;
        const char* message;
    } cases[] = {
        {3, "X", "Sex must be M or F."},
        {4, "F", "Age must be 18 to 99 years."},
        {4, "17", "Age must be 18 to 99 years."},
        {5, "12", "Height must be 48 to 84 inches."},
        {6, "900", "Starting Weight must be 80 to 400 pounds."},
        {6, "79", "Starting Weight must be 80 to 400 pounds."},
        {7, "401", "Desired Weight must be 80 to 400 pounds."},
        {8, "1e3", "REE must be 500 to 4000 kcals."},
        {10, "201", "Activity Factor must be 0 to 200 % of REE."},
        {11, "9", "Maintenance Kcals must be 500 to 9999 kcals."},
        {12, "0", "Number of Days must be 1 to 999 days."},
        {13, "-5", "Change in Daily Diet must be 0 to 9999 kcals."},
    };
    for (const Case& c : cases) {
        // The field's text is typed over from its first place; blanks clear what is behind.
        std::string typed = std::string(c.typed) + std::string(fieldWidth(c.field), ' ');
        typed = typed.substr(0, static_cast<size_t>(fieldWidth(c.field)));
        HeadlessResult r = run(toField(c.field) + typed + "<Enter>");
        EXPECT_EQ(r.beeps, 1) << c.field << " " << c.typed;
        EXPECT_NE(row(24).find(std::string(c.message) + "  " + kPressNowText), std::string::npos)
            << c.field << " " << c.typed << ": " << row(24);
        // After a key the same field is asked again with its earlier text.
        run(toField(c.field) + typed + "<Enter> ");
        EXPECT_EQ(cursorRow(), c.field + 4) << c.field;
        EXPECT_EQ(cursorCol(), 41) << c.field;
        EXPECT_NE(row(24).find("<Esc>=Quit"), std::string::npos) << c.field;
    }
}

TEST_F(CheckedFieldsTest, TypedStartingDatesAreCalendarDays) {
    HeadlessResult r = run("A<Left>02-30-1991<Enter>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("Starting Date: Feb 1991 has days 1 to 28."), std::string::npos);
    r = run("A<Left>02-29-1992<Enter>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_EQ(cursorRow(), 6);
}

TEST_F(CheckedFieldsTest, F10SavesBlankLaterFieldsButNoFieldOutOfRange) {
    // Blank later fields are saved: they may be completed at the next visit.
    run("AAnn<Enter>F<Enter>40<Enter>64<Enter>150<F10>");
    EXPECT_EQ(readFile("trim1").substr(35, 8), "F4064150");
    EXPECT_EQ(readFile("trim1").substr(46, 22), std::string(22, ' '));
    // Without the starting weight the first visit has none: F10 asks for it.
    std::filesystem::remove(dir_.file("trim1"));
    HeadlessResult r = run("AAnn<F10>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("Starting Weight is needed for the first visit."), std::string::npos);
    run("AAnn<F10> ");
    EXPECT_EQ(cursorRow(), 10);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("trim1")));
}

TEST_F(CheckedFieldsTest, AStoredClientOutOfRangeLoadsButIsNotSavedSo) {
    storeClient(1,
                {"02-30-90", "Odd Ann", "X", "F", "12", "900", "160", "1750", "1600", "55", "2713",
                 "90", "500"},
                {{180, "10-01-90"}});
    const std::string before = readFile("trim1");
    run("B1<Enter>CD");
    EXPECT_EQ(text(5, 41, 8), "02-30-90");
    EXPECT_EQ(text(7, 41, 1), "X");
    EXPECT_EQ(text(10, 41, 3), "900");
    // F10 goes to the first field it cannot save, with the reason.
    HeadlessResult r = run("B1<Enter>CD<F10>");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(row(24).find("Starting Date: Feb 1990 has days 1 to 28."), std::string::npos);
    run("B1<Enter>CD<F10> ");
    EXPECT_EQ(cursorRow(), 5);
    EXPECT_EQ(readFile("trim1"), before);
    // Mended one after the other, the record is saved.
    run("B1<Enter>CD<F10> 03-02-90<F10> F<F10> 40<F10> 64<F10> 150<F10>");
    EXPECT_EQ(readFile("trim1").substr(0, 46),
              "03-02-90  Odd Ann                  F40641501"
              "60");
}

TEST_F(CheckedFieldsTest, ComputedFieldsAreDrawnWhenTheirInputsChange) {
    storeClient(1,
                {"10-01-90", "Max Gain", "M", "30", "70", "180", "200", "1880", "2000", "55",
                 "2914", "90", "500"},
                {{180, "10-01-90"}});
    // A new desired weight: both REE fields and the maintenance they give are drawn at once.
    run("B1<Enter>CD<Enter><Enter><Enter><Enter><Enter>160<Enter>");
    EXPECT_EQ(cursorRow(), 12);
    EXPECT_EQ(text(12, 41, 4), "1780");
    EXPECT_EQ(text(13, 41, 4), "1750");  // REE at 160 pounds
    EXPECT_EQ(text(15, 41, 4), "2759");  // 1780 + 979
    // F10 then saves what the screen shows.
    run("B1<Enter>CD<Enter><Enter><Enter><Enter><Enter>160<F10>");
    EXPECT_EQ(readFile("trim1").substr(46, 15), "1780175055 2759");
}

}  // namespace
}  // namespace dietrix::fitness::test
