#include "fitness/data/settings.h"
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class SettingsEditorTest : public FitnessScreenTest {};

TEST_F(SettingsEditorTest, ShowsTheFourValuesWithMeaningAndRange) {
    writeFile("trimsets", "3000,3500,7,8,9\n");
    run("J");
    EXPECT_NE(row(2).find("Change Program Settings"), std::string::npos);
    EXPECT_EQ(text(6, 6, 20), "Kcal per pound lost:");
    EXPECT_EQ(text(6, 34, 4), "3000");
    EXPECT_EQ(text(6, 41, 11), "(1000-5000)");
    EXPECT_NE(row(7).find("The kcalories a pound of weight lost stands for."), std::string::npos);
    EXPECT_EQ(text(10, 34, 4), "3500");
    EXPECT_EQ(text(14, 34, 4), "1200");  // five values in the file: the default floors
    EXPECT_EQ(text(18, 34, 4), "1500");
    EXPECT_EQ(text(18, 41, 10), "(800-2500)");
    // Values 3-5 are not shown.
    for (int r = 4; r <= 22; ++r) EXPECT_EQ(row(r).find(" 7 "), std::string::npos) << r;
    EXPECT_EQ(cursorRow(), 6);
    EXPECT_EQ(cursorCol(), 34);
}

TEST_F(SettingsEditorTest, F10SavesKeepingValuesThreeToFive) {
    writeFile("trimsets", "3000,3500,7,8,9\n");
    run("J3200<Enter><Enter>1300<F10>");
    EXPECT_NE(row(24).find("Program settings saved.  "), std::string::npos);
    EXPECT_EQ(readFile("trimsets"), "3200\n3500\n7\n8\n9\n1300\n1500\n");
    // The new values plan the client at once: 20 pounds lost at 3200 kcal each in 120 days.
    storeLosingClient();
    run("B1<Enter>J3000<F10> E");
    EXPECT_NE(row(12).find("LOSE 20 Lbs in 120 days is:  -500 Kcals/Day."), std::string::npos);
}

TEST_F(SettingsEditorTest, OutOfRangeIsRefusedAndEscSavesNothing) {
    writeFile("trimsets", "3000,3500,0,0,0\n");
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        {"999<Enter>", "Kcal per pound lost must be 1000 to 5000."},
        {"5001<Enter>", "Kcal per pound lost must be 1000 to 5000."},
        {"<Enter>x<Enter>", "Kcal per pound gained must be 1000 to 5000."},
        {"<Enter><Enter>799<Enter>", "Safe floor for women must be 800 to 2500."},
        {"<Enter><Enter><Enter>2501<F10>", "Safe floor for men must be 800 to 2500."},
    };
    for (const Case& c : cases) {
        HeadlessResult r = run(std::string("J") + c.keys);
        EXPECT_EQ(r.beeps, 1) << c.keys;
        EXPECT_NE(row(24).find(c.message), std::string::npos) << c.keys << ": " << row(24);
        EXPECT_EQ(readFile("trimsets"), "3000,3500,0,0,0\n");
    }
    // Refused, then asked again at the same place with the old value.
    run("J999<Enter> ");
    EXPECT_EQ(text(6, 34, 4), "3000");
    EXPECT_EQ(cursorRow(), 6);
    run("J3100<Enter><Esc>");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
    EXPECT_EQ(readFile("trimsets"), "3000,3500,0,0,0\n");
}

}  // namespace
}  // namespace dietrix::fitness::test
