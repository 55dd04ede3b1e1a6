#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class ActivityScheduleTest : public FitnessScreenTest {
  protected:
    ActivityScheduleTest() { storeLosingClient(); }  // 180 pounds
    // Select specific, from the main menu with client 1 selected.
    static std::string specific(const std::string& keys = "") { return "B1<Enter>F12" + keys; }
    void expectText(int r, int col, const std::string& s) {
        EXPECT_EQ(text(r, col, static_cast<int>(s.size())), s) << "row " << r << " col " << col;
    }
};

TEST_F(ActivityScheduleTest, ScheduleMenu) {
    run("B1<Enter>F");
    expectText(2, titleColumn("Weekly Activity Schedule"), "Weekly Activity Schedule");
    expectText(1, 2, "Total Activities Selected:  0");
    EXPECT_EQ(attr(1, 2), kBright);
    expectText(8, 26, "1)  Select Activities");
    expectText(12, 26, "3)  Save Selected Activities to disk");
    expectText(16, 26, "5)  Print out Activity Schedule");
    expectText(18, 26, "6)  Main Menu");
    EXPECT_NE(row(24).find("Please press number of desired selection."), std::string::npos);
    struct Case {
        const char* key;
        int beeps;
        bool mainMenu;
    } cases[] = {
        {"4", 0, false}, {"6", 0, true}, {"<Esc>", 0, true}, {"7", 1, false}, {"A", 1, false}};
    for (const Case& c : cases) {
        HeadlessResult r = run(std::string("B1<Enter>F") + c.key);
        EXPECT_EQ(r.beeps, c.beeps) << c.key;
        EXPECT_EQ(row(2).find("Trimform Program") != std::string::npos, c.mainMenu) << c.key;
    }
}

TEST_F(ActivityScheduleTest, NothingSelectedMessages) {
    struct Case {
        const char* key;
        const char* message;
    } cases[] = {{"2", "No Activities Selected.  "},
                 {"3", "No activities selected.  "},
                 {"5", "No Activities Selected.  "}};
    for (const Case& c : cases) {
        run(std::string("B1<Enter>F") + c.key);
        EXPECT_NE(row(24).find(c.message + kPressNowText), std::string::npos) << c.key;
        run(std::string("B1<Enter>F") + c.key + " ");
        expectText(8, 26, "1)  Select Activities");
    }
}

TEST_F(ActivityScheduleTest, SelectSpecificFirstPage) {
    run(specific());
    const std::string title = "Selecting Activities  -  Kcals/Hour for Body Weight of 180 Lbs";
    expectText(2, titleColumn(title), title);
    expectText(5, 30, "Activity");
    EXPECT_EQ(attr(5, 30), kReverse);
    expectText(5, 52, "Kcal/Hour");
    expectText(7, 20, "   A>   Running, 6 mph");
    expectText(8, 20, "   B>   Walking, brisk");
    expectText(8, 54, " 285");  // MET 3.5 at 81.63 kg
    expectText(19, 20, "   M>   Activity 13");
    expectText(20, 23, "N>   ALL OF THE ABOVE");
    EXPECT_EQ(text(21, 20, 10), std::string(10, ' '));
    EXPECT_NE(
        row(24).find("<Esc>=Back up   <SPACE>=Scroll    Select or Reject Activity by Letter."),
        std::string::npos);
}

TEST_F(ActivityScheduleTest, SecondPageOfSeven) {
    run(specific(" "));
    expectText(7, 20, "   A>   Activity 14");
    expectText(13, 20, "   G>   Activity 20");
    expectText(14, 23, "H>   ALL OF THE ABOVE");
    EXPECT_EQ(text(15, 20, 30), std::string(30, ' '));  // the first page is cleared
    EXPECT_EQ(text(20, 23, 20), std::string(20, ' '));
    expectText(5, 30, "Activity");
    // After the last page: the schedule menu.
    run(specific("  "));
    expectText(8, 26, "1)  Select Activities");
}

TEST_F(ActivityScheduleTest, LettersChangeTheSelection) {
    HeadlessResult r = run(specific("B"));
    expectText(8, 20, ">>>B");
    EXPECT_EQ(attr(8, 20), kReverse);
    EXPECT_EQ(attr(8, 24), kNormal);
    expectText(7, 20, "   A");
    EXPECT_EQ(attr(7, 23), kNormal);
    expectText(1, 2, "Total Activities Selected:  1");
    EXPECT_EQ(r.beeps, 0);
    run(specific("BB"));
    expectText(8, 20, "   B");
    expectText(1, 2, "Total Activities Selected:  0");
    // The ALL line changes every activity of the page; twice returns to where it was.
    run(specific("CN"));
    expectText(1, 2, "Total Activities Selected: 12");
    expectText(9, 20, "   C");
    expectText(7, 20, ">>>A");
    run(specific("CNN"));
    expectText(1, 2, "Total Activities Selected:  1");
    expectText(9, 20, ">>>C");
    // Letters outside the page beep.
    r = run(specific("O1<Up>"));
    EXPECT_EQ(r.beeps, 3);
    r = run(specific(" H I"));
    EXPECT_EQ(r.beeps, 1);
    expectText(1, 2, "Total Activities Selected:  7");
}

TEST_F(ActivityScheduleTest, NoRatesWithoutTheClientsWeight) {
    // A visit record that lost its weights (a hand-edited file): no rates at a made-up weight.
    storeLosingClient({{0, "10-01-90"}});
    run("B1<Enter>F12");
    EXPECT_NE(row(24).find("Complete the client data first: Weight of Visit 1.  "),
              std::string::npos);
    run("B1<Enter>F12 ");
    expectText(15, 26, "4)  Weekly Activity Schedule");  // back on the select menu
    run("B1<Enter>F11 2");
    EXPECT_NE(row(24).find("Complete the client data first: Weight of Visit 1.  "),
              std::string::npos);
}

TEST_F(ActivityScheduleTest, SelectAllAndClear) {
    run("B1<Enter>F11");
    EXPECT_NE(row(24).find("All Activities Selected.  " + kPressNowText), std::string::npos);
    run("B1<Enter>F11 ");
    expectText(1, 2, "Total Activities Selected: 20");
    expectText(8, 26, "1)  Select Activities");
    run("B1<Enter>F11 13 ");
    expectText(1, 2, "Total Activities Selected:  0");
}

TEST_F(ActivityScheduleTest, SavedSelectionsComeBackWithTheClient) {
    storeGainingClient(2);
    // Activities A and C of client 1 saved; a new load selects them again.
    run("B1<Enter>F12AC<Esc><Esc>3");
    EXPECT_NE(row(24).find("Selected Activities saved with Client #1 - Jane Doe.  "),
              std::string::npos);
    EXPECT_EQ(readFile("trimacts"),
              "# Selected activities: a client number, a tab, an activity name; one a line.\n"
              "1\tRunning, 6 mph\n1\tActivity 3\n");
    run("B1<Enter>F");
    expectText(1, 2, "Total Activities Selected:  2");
    run("B1<Enter>F12");
    expectText(7, 20, ">>>A");
    expectText(8, 20, "   B");
    expectText(9, 20, ">>>C");
    // Another client has its own (none); deleting client 1 drops its line in the same commit.
    run("B2<Enter>F");
    expectText(1, 2, "Total Activities Selected:  0");
    run("D1<Enter>Y");
    EXPECT_EQ(readFile("trimacts"),
              "# Selected activities: a client number, a tab, an activity name; one a line.\n");
    // Nothing selected: nothing to save.
    HeadlessResult r = run("B2<Enter>F3");
    EXPECT_NE(row(24).find("No activities selected.  "), std::string::npos);
}

TEST_F(ActivityScheduleTest, SavedNamesTheActivityFileNoLongerHasArePassedOver) {
    writeFile("trimacts", "# hand-made\n1\tActivity 4\n1\tSwimming\r\n\n");
    run("B1<Enter>F");
    expectText(1, 2, "Total Activities Selected:  1");
    // A damaged file is named with its fault, and the client in memory stays as it was.
    storeGainingClient(2);
    writeFile("trimacts", "1 Activity 4\n");
    run("B1<Enter>");
    EXPECT_NE(row(24).find("trimacts: line 1: no tab after the client number"), std::string::npos)
        << row(24);
    run("B1<Enter> E");
    EXPECT_NE(row(24).find("No client file in memory."), std::string::npos);
    // It does not keep a client from being deleted.
    run("D1<Enter>Y");
    EXPECT_EQ(listClients(dir_.path()).size(), 1u);
}

TEST_F(ActivityScheduleTest, ListSelectedInPagesOf15) {
    run("B1<Enter>F11 2");
    const std::string title = "Kcals/Hour for Body Weight of 180 Lbs";
    expectText(2, titleColumn(title), title);
    expectText(5, 16, "No.");
    EXPECT_EQ(attr(5, 16), kReverse);
    expectText(5, 58, "MET Value");
    expectText(7, 16, "  1  Running, 6 mph");
    expectText(7, 47, " 489");  // 6 x 81.63
    expectText(7, 60, " 6");
    expectText(8, 60, " 3.5");
    expectText(21, 16, " 15  Activity 15");
    EXPECT_NE(row(24).find("Press <SPACEBAR> to Continue or <Esc> to END"), std::string::npos);
    run("B1<Enter>F11 2 ");
    expectText(7, 16, " 16  Activity 16");
    expectText(11, 16, " 20  Activity 20");
    EXPECT_EQ(text(12, 16, 20), std::string(20, ' '));
    run("B1<Enter>F11 2  ");
    expectText(8, 26, "1)  Select Activities");
    run("B1<Enter>F11 2<Esc>");
    expectText(8, 26, "1)  Select Activities");
}

TEST_F(ActivityScheduleTest, FifteenSelectedListOnOnePage) {
    run("B1<Enter>F12N AB2 ");  // 13 on the first page and 2 on the second
    expectText(8, 26, "1)  Select Activities");
    expectText(1, 2, "Total Activities Selected: 15");
}

// A name longer than its column in a hand-edited file stops where the Kcal/Hour column
// begins: it neither shows behind the rate nor runs over the frame into the next row.
TEST_F(ActivityScheduleTest, LongNamesStayInTheirColumn) {
    const std::string name = "Walking the dog around the park, then up the hill and home again";
    writeFile("activity", "2\n\"" + name + "\",3.5\n\"Swimming\",6\n");
    run(specific());
    expectText(7, 28, name.substr(0, 26) + " 285");
    expectText(7, 58, std::string(23, ' ').replace(22, 1, "\xB3"));
    expectText(8, 1, "\xB3                   ");
    expectText(8, 28, "Swimming");
    run(specific("AB") + "<Esc><Esc>2");
    expectText(7, 21, name.substr(0, 26) + " 285");
    expectText(7, 51, std::string(30, ' ').replace(29, 1, "\xB3").replace(9, 4, " 3.5"));
    expectText(8, 1, "\xB3              ");
    expectText(8, 21, "Swimming");
}

TEST_F(ActivityScheduleTest, SpecialInstructions) {
    run("B1<Enter>F11 5");
    expectText(1, titleColumn("Special Instructions"), "Special Instructions");
    EXPECT_EQ(attr(1, titleColumn("Special Instructions")), kBright);
    const std::string hint = "Please enter instructions.  Press <Esc> when finished.";
    expectText(25, titleColumn(hint), hint);
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorCol(), 1);
    HeadlessResult r = run("B1<Enter>F11 5Walk daily<Enter>Swim<Bksp><Bksp>m<Up><Up><Left>");
    expectText(3, 1, "Walk daily");
    expectText(4, 1, "Swm ");  // Backspace takes the character it goes back to
    EXPECT_EQ(r.beeps, 1);     // the second Up at row 3
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorCol(), 3);
    // The edges of the writing area.
    r = run("B1<Enter>F11 5<End>xy<Right><PgDn><Down><Enter><Home><Left>");
    expectText(3, 74, "x");
    EXPECT_EQ(r.beeps, 5);  // y and Right at column 75, Down and Enter on row 24, Left at 1
    EXPECT_EQ(cursorRow(), 24);
    EXPECT_EQ(cursorCol(), 1);
    // Esc: the text goes into the schedule's report, the screen says where and waits with the
    // cursor hidden, then the main menu.
    run("B1<Enter>F11 5Walk daily<Esc>");
    for (int rr = 1; rr <= 25; ++rr) {
        if (rr != 12) {
            EXPECT_EQ(row(rr), std::string(80, ' ')) << rr;
        }
    }
    EXPECT_NE(row(12).find("Report written to "), std::string::npos);
    EXPECT_NE(row(12).find("/reports/JANE_DOE-1990-10-01-1."), std::string::npos);
    EXPECT_FALSE(last_.screen.cursorVisible);
    run("B1<Enter>F11 5Walk daily<Esc> ");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
