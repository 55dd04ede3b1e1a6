#include "fitness/data/activities.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class ActivitiesEditorTest : public FitnessScreenTest {
  protected:
    // The activity file read back as the program reads it at start.
    ActivityTable stored() const { return parseActivities(readFile("activity")); }
};

TEST_F(ActivitiesEditorTest, ListsInPagesOf15) {
    run("I");
    EXPECT_NE(row(2).find("Edit Activities Data Base"), std::string::npos);
    EXPECT_EQ(text(1, 2, 23), "Activities in File:  20");
    EXPECT_EQ(text(6, 12, 20), "  1   Running, 6 mph");
    EXPECT_EQ(text(6, 49, 2), " 6");
    EXPECT_EQ(text(7, 49, 4), " 3.5");
    EXPECT_EQ(text(20, 12, 17), " 15   Activity 15");
    run("I ");
    EXPECT_EQ(text(6, 12, 17), " 16   Activity 16");
    EXPECT_EQ(text(11, 12, 3), "   ");
    run("I  ");
    EXPECT_EQ(text(6, 12, 3), "  1");
}

TEST_F(ActivitiesEditorTest, AddChangeAndDeleteAreSavedAtOnce) {
    run("IASwimming, laps<Enter>8.5<Enter>");
    ActivityTable t = stored();
    ASSERT_EQ(t.size(), 21);
    EXPECT_EQ(t.entries[20].name, "Swimming, laps");
    EXPECT_EQ(t.entries[20].met, 8.5f);
    EXPECT_EQ(text(11, 12, 20), " 21   Swimming, laps");  // its page is shown
    // Activity 2 renamed: the typed name replaces the one shown; Enter keeps the MET value.
    run("IC2<Enter>Walking, slow<Enter><Enter>");
    t = stored();
    EXPECT_EQ(t.entries[1].name, "Walking, slow");
    EXPECT_EQ(t.entries[1].met, 3.5f);
    run("ID1<Enter>");
    EXPECT_NE(row(24).find("Delete activity 1, Running, 6 mph? (Y/N)"), std::string::npos);
    run("ID1<Enter>N");
    EXPECT_EQ(stored().size(), 21);
    run("ID1<Enter>Y");
    t = stored();
    ASSERT_EQ(t.size(), 20);
    EXPECT_EQ(t.entries[0].name, "Walking, slow");
    // The schedule reads the new file at the next start.
    storeLosingClient();
    run("B1<Enter>F12");
    EXPECT_EQ(text(7, 28, 13), "Walking, slow");
}

TEST_F(ActivitiesEditorTest, RefusedEntries) {
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        {"A<Enter>", ""},  // an empty name: a beep, asked again
        {"AWalking, brisk<Enter>", "Activity 2 has that name."},
        {"ASay \"hi\"<Enter>", "A name cannot hold a double quote."},
        {"AYoga<Enter>0.4<Enter>", "The MET value must be a number, 0.5 to 25."},
        {"AYoga<Enter>30<Enter>", "The MET value must be a number, 0.5 to 25."},
        {"AYoga<Enter>1.2.3<Enter>", "The MET value must be a number, 0.5 to 25."},
        {"C21<Enter>", "Change which activity? (1-20)"},
        {"D0<Enter>", "Delete which activity? (1-20)"},
        {"X", "A)dd"},
    };
    const std::string before = readFile("activity");
    for (const Case& c : cases) {
        HeadlessResult r = run(std::string("I") + c.keys);
        EXPECT_EQ(r.beeps, 1) << c.keys;
        EXPECT_NE(row(24).find(c.message), std::string::npos) << c.keys << ": " << row(24);
        EXPECT_EQ(readFile("activity"), before) << c.keys;
    }
    // Renaming to its own name is no clash; Esc walks back and writes nothing.
    HeadlessResult r = run("IC2<Enter>Walking, brisk<Enter><Esc><Esc>");
    EXPECT_EQ(r.beeps, 0);
    EXPECT_EQ(readFile("activity"), before);
}

TEST_F(ActivitiesEditorTest, SavedSelectionsFollowARename) {
    storeLosingClient();
    writeFile("trimacts", "1\tWalking, brisk\n1\tActivity 3\n");
    run("IC2<Enter>Walking, slow<Enter><Enter>ID3<Enter>Y");
    EXPECT_EQ(readFile("trimacts"),
              "# Selected activities: a client number, a tab, an activity name; one a line.\n"
              "1\tWalking, slow\n");
    run("B1<Enter>F");
    EXPECT_EQ(text(1, 2, 29), "Total Activities Selected:  1");
}

}  // namespace
}  // namespace dietrix::fitness::test
