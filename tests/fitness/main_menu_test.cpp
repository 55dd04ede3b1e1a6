#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class MainMenuTest : public FitnessScreenTest {};

TEST_F(MainMenuTest, FrameTitleEntriesAndPrompt) {
    run("");
    EXPECT_EQ(text(1, 1, 2), "\xDA\xC4");
    EXPECT_EQ(text(3, 1, 2), "\xC3\xC4");
    EXPECT_EQ(text(23, 80, 1), "\xB4");
    EXPECT_EQ(text(25, 79, 2), "\xC4\xD9");
    // A title of 30 characters starts at column 25, in bright colours.
    EXPECT_EQ(text(2, 25, 30), "Trimform Program - Version 7.0");
    EXPECT_EQ(attr(2, 25), kBright);
    EXPECT_EQ(text(7, 4, 17), "CLIENT MANAGEMENT");
    EXPECT_EQ(attr(7, 4), kBright);
    EXPECT_EQ(text(15, 43, 4), "EXIT");
    EXPECT_EQ(text(9, 6, 28), "A)  CREATE a New Client File");
    EXPECT_EQ(attr(9, 6), kNormal);
    EXPECT_EQ(text(12, 6, 24), "D)  DELETE a Client File");
    EXPECT_EQ(text(12, 45, 33), "H)  Determine ENERGY EXPENDITURES");
    EXPECT_EQ(text(19, 6, 27), "K)  Delete ALL Client Files");
    EXPECT_EQ(text(18, 45, 8), "M)  QUIT");
    const std::string prompt = "Please press letter of desired selection.";
    EXPECT_EQ(text(24, 40 - 21, 41), prompt);
    EXPECT_EQ(attr(24, 19), kBright);
    EXPECT_EQ(cursorRow(), 24);
    EXPECT_EQ(cursorCol(), 60);
    EXPECT_EQ(text(5, 2, 78), std::string(78, ' '));  // no client in memory
}

TEST_F(MainMenuTest, KeysOutsideTheMenuBeep) {
    struct Case {
        const char* keys;
        int beeps;
    } cases[] = {
        {"1", 1}, {"<Up>", 1}, {"<F2>N", 2}, {"<Enter>", 1}, {"H<Esc>", 0}, {"hijk<Esc>", 0},
    };
    for (const Case& c : cases) {
        HeadlessResult r = run(c.keys);
        EXPECT_EQ(r.beeps, c.beeps) << c.keys;
        EXPECT_EQ(text(2, 25, 30), "Trimform Program - Version 7.0") << c.keys;
    }
}

TEST_F(MainMenuTest, LowerCaseSelectsLikeCapitals) {
    run("a");
    EXPECT_EQ(text(2, 27, 26), "Creating a New Client File");
}

TEST_F(MainMenuTest, FunctionsNeedingAClientSayNoneIsInMemory) {
    for (const char* key : {"C", "E", "F", "G", "H", "c"}) {
        run(key);
        EXPECT_EQ(row(24).find("No client file in memory.  " + kPressNowText), 19u - 1) << key;
        run(std::string(key) + " ");  // any key leads back to the menu
        EXPECT_EQ(text(24, 19, 41), "Please press letter of desired selection.") << key;
    }
}

TEST_F(MainMenuTest, ProgramSelectionMenuAndQuit) {
    for (const char* key : {"L", "<Esc>", "l"}) {
        run(key);
        EXPECT_NE(row(6).find("Program Selection Menu"), std::string::npos) << key;
    }
    HeadlessResult r = run("M");
    EXPECT_EQ(r.status, 0);
    for (int rr = 1; rr <= 25; ++rr) EXPECT_EQ(row(rr), std::string(80, ' ')) << rr;
}

TEST_F(MainMenuTest, ReachedFromTheLauncher) {
    dietrix::test::RunSpec setup(dir_.path());
    HeadlessResult r = dietrix::test::runKeys("5", setup);
    EXPECT_EQ(r.screen.text(2, 25, 30), "Trimform Program - Version 7.0");
}

TEST_F(MainMenuTest, ClientSummaryLineCentredOnRow5) {
    storeClient(1,
                {"10-01-90", "Mary Major", "F", "35", "64", "150", "140", "1420", "1400", "30",
                 "1846", "90", "300"},
                {{150, "10-01-90"}});
    run("B1<Enter>");
    const std::string summary = "Mary Major - Female - 35 Years - 150 Lbs - 64 Ins";
    int col = 40 - static_cast<int>((summary.size() + 1) / 2);
    EXPECT_EQ(text(5, col, static_cast<int>(summary.size())), summary);
    EXPECT_EQ(attr(5, col), kBright);
    EXPECT_EQ(text(5, col - 1, 1), " ");
}

TEST_F(MainMenuTest, NoActivitiesInTheFile) {
    writeFile("activity", "0\n");
    storeLosingClient();
    run("B1<Enter>F");
    EXPECT_NE(row(24).find("No Activities in File.  " + kPressNowText), std::string::npos);
}

TEST_F(MainMenuTest, MissingOrShortSettingsEndWithTheFileNamed) {
    std::filesystem::remove(dir_.file("trimsets"));
    HeadlessResult r = run("");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "trimsets: file not found");
    writeFile("trimsets", "3000,3500,0\n");
    r = run("");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "trimsets: 5 items expected, 3 found");
    std::filesystem::remove(dir_.file("activity"));
    writeFile("trimsets", "3000,3500,0,0,0\n");
    r = run("");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "activity: file not found");
}

}  // namespace
}  // namespace dietrix::fitness::test
