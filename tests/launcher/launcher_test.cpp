#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launcher/config_files.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

using test::runKeys;
using test::RunSpec;
using test::TempDataDir;

TEST(Configuration, LoadsTheDemoFilesIntoTheTiers) {
    CommonArea a;
    launcher::loadConfiguration(a, test::demoDir(), false);
    EXPECT_EQ(a.tier1.colours.foreground, 7);
    EXPECT_EQ(a.tier1.colours.background, 1);
    EXPECT_FALSE(a.tier1.nutrientNames[3].empty());
    EXPECT_FALSE(a.tier1.programTitles[0].empty());
    EXPECT_EQ(a.tier2.portionNames[10], "1 OUNCE");
    EXPECT_EQ(a.tier2.portionNames[15], "1 KILO");
    EXPECT_EQ(a.tier2.portionNames[16], "");
    EXPECT_DOUBLE_EQ(a.tier2.screenConstants[7], 200);
    EXPECT_DOUBLE_EQ(a.tier2.goalConstants[7], 0.4);
    EXPECT_DOUBLE_EQ(a.tier2.energyFactors[2], 9);
    int n = a.tier2.displayList[0];
    ASSERT_GT(n, 0);
    EXPECT_EQ(a.tier2.positionTable[a.tier2.displayList[1]], 1);
}

TEST(Configuration, MonochromeIsWhiteOnBlack) {
    CommonArea a;
    launcher::loadConfiguration(a, test::demoDir(), true);
    EXPECT_EQ(a.tier1.colours.foreground, 7);
    EXPECT_EQ(a.tier1.colours.background, 0);
}

// A short display list still supplies 61 integers; a number standing twice gets its first place.
TEST(Configuration, DisplayListIsReadByCountAndPositionsTakeTheFirstPlace) {
    TempDataDir dir;
    std::ofstream out(dir.file("dqnuts.usr"));
    out << "5,3,4,3,6,9";
    for (int k = 6; k < 61; ++k) out << ",1";
    out << "\n2,15,14,12,13,0,0\n";
    for (int k = 0; k < 7; ++k) out << "\"spare " << k << "\"\n";
    out.close();
    CommonArea a;
    launcher::loadConfiguration(a, dir.path(), false);
    EXPECT_EQ(a.tier2.displayList[0], 5);
    EXPECT_EQ(a.tier2.positionTable[3], 1);
    EXPECT_EQ(a.tier2.positionTable[4], 2);
    EXPECT_EQ(a.tier2.positionTable[1], 0);  // only elements 1..5 count
    EXPECT_EQ(a.tier2.ratioList[0], 2);
    EXPECT_EQ(a.tier2.ratioList[1], 15);
    EXPECT_EQ(a.tier2.spareTexts[6], "spare 6");
}

TEST(Configuration, MissingOrShortFilesEndWithTheFileNamed) {
    for (const char* name : {"nut$file.usr", "dqnuts.usr", "str$file.usr"}) {
        {
            TempDataDir dir;
            std::filesystem::remove(dir.file(name));
            auto r = runKeys("1", RunSpec{dir.path()});
            EXPECT_EQ(r.status, 2) << name;
            EXPECT_EQ(r.error, std::string(name) + ": file not found");
        }
        {
            TempDataDir dir;
            std::ofstream(dir.file(name), std::ios::trunc) << "\"one\",\"two\"\n";
            auto r = runKeys("1", RunSpec{dir.path()});
            EXPECT_EQ(r.status, 2) << name;
            EXPECT_NE(r.error.find(std::string(name) + ": "), std::string::npos) << r.error;
            EXPECT_NE(r.error.find("expected, 2 found"), std::string::npos) << r.error;
        }
    }
}

TEST(SelectionMenu, ListsTheChoicesAndHidesTheCursor) {
    auto r = runKeys("");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(test::rowText(r.screen, 9).find("1  Dietrix"), std::string::npos);
    EXPECT_NE(test::rowText(r.screen, 11).find("5  Trimform Program"), std::string::npos);
    EXPECT_NE(test::rowText(r.screen, 13).find("6  Mod Program"), std::string::npos);
    EXPECT_NE(test::rowText(r.screen, 15).find("8  End"), std::string::npos);
    EXPECT_EQ(r.screen.cursorRow, 24);
    EXPECT_EQ(r.screen.cursorCol, 79);
    EXPECT_FALSE(r.screen.cursorVisible);
    EXPECT_EQ(r.screen.attrAt(1, 1), 23);  // white on blue
    EXPECT_EQ(r.beeps, 0);
}

TEST(SelectionMenu, UnassignedKeysAreIgnoredSilently) {
    auto r = runKeys("2347xQ<F1><Up><Esc><Enter>");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.beeps, 0);
    EXPECT_NE(test::rowText(r.screen, 9).find("1  Dietrix"), std::string::npos);
}

TEST(SelectionMenu, EightEndsTheSuiteWithAClearScreen) {
    auto r = runKeys("8xyz");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test::rowText(r.screen, 9), std::string(80, ' '));
}

// Without an external program named, 6 is the suite's own food data base editor; Esc comes back
// to a menu that starts afresh.
TEST(SelectionMenu, SixRunsTheFoodDataBaseEditorAndEscComesBack) {
    TempDataDir dir;  // the editor takes its lock in the data directory
    auto editor = runKeys("6", RunSpec{dir.path()});
    EXPECT_EQ(editor.status, 0) << editor.error;
    EXPECT_NE(test::rowText(editor.screen, 2).find("Food Data Base Editor"), std::string::npos);
    auto back = runKeys("6<Esc>", RunSpec{dir.path()});
    EXPECT_EQ(back.status, 0) << back.error;
    EXPECT_NE(test::rowText(back.screen, 9).find("1  Dietrix"), std::string::npos);
}

TEST(SelectionMenu, MonochromeDisplay) {
    RunSpec setup;
    setup.monochrome = true;
    auto r = runKeys("", setup);
    EXPECT_EQ(r.screen.attrAt(1, 1), 7);
}

}  // namespace
}  // namespace dietrix
