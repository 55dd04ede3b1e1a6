// The diet program's start-up, its two menus, the hand-overs and the ways out.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "diet/main_menu.h"
#include "tests/diet/diet_screen_fixture.h"

namespace dietrix::diet::testing {
namespace {

using test::cells;

constexpr uint8_t kNormal = 0x17;  // white on blue, the demo colours
constexpr uint8_t kBright = 0x1F;

// From the main menu of an empty diet: [2], diet analysis, foods by number with amount 1, back
// to the menu.
std::string enterFoods(std::initializer_list<int> items) {
    std::string keys = "22";
    for (int item : items) keys += std::to_string(item) + "<Enter><Enter>";
    return keys + "<Esc>";
}

TEST(DietMenu, FirstStartShowsTheMainMenu) {
    FixtureData data;
    DietRun run = runDiet("", data.path());
    ASSERT_TRUE(run.scriptUsedUp);
    const std::string title = "Dietrix Diet Analysis  Version 7.0";
    EXPECT_EQ(cells(run.screen, 1, 23, 34), title);  // centred: 40 - 17
    EXPECT_EQ(run.screen.attrAt(1, 23), kBright);
    EXPECT_EQ(cells(run.screen, 4, 25, 30), "[1] Select RDA Type and Values");
    EXPECT_EQ(cells(run.screen, 6, 25, 28), "[2] Enter Foods and Servings");
    EXPECT_EQ(cells(run.screen, 20, 25, 28), "[9] Save Diet/Recipe to Disk");
    EXPECT_EQ(cells(run.screen, 22, 25, 20), "[\x11\xC4\xC4\xD9] Expanded Menu");
    EXPECT_EQ(run.screen.attrAt(20, 25), kNormal);
    EXPECT_EQ(cells(run.screen, 25, 26, 28), "[Esc] Program Selection Menu");
    EXPECT_EQ(run.screen.attrAt(25, 26), kBright);
    EXPECT_FALSE(run.screen.cursorVisible);
    const DietState& s = stateOf(run);
    EXPECT_EQ(s.diet.name, "Untitled");
    EXPECT_EQ(s.menus.entryTitles[0], "Enter Foods and Servings");
    EXPECT_EQ(s.menus.columnTitles[5], "Keys");
    EXPECT_EQ(s.allowances.title, "RDA: ADULT FEMALE 25-50       ");  // the name field is 26 long
    EXPECT_EQ(s.foods.index.count(), 9);
    // The display positions are the value slots of the display list.
    ASSERT_FALSE(s.settings.displayPositions.empty());
}

TEST(DietMenu, DisplayPositionsAreTheDisplayListsSlots) {
    FixtureData data;
    DietRun run = runDiet("", data.path(), [](Session& s) {
        s.area.tier2.displayList[0] = 3;
        s.area.tier2.displayList[1] = 1;
        s.area.tier2.displayList[2] = 2;
        s.area.tier2.displayList[3] = 58;
    });
    EXPECT_EQ(stateOf(run).settings.displayPositions, (std::vector<int>{3, 4, 60}));
}

TEST(DietMenu, EnterTogglesBetweenTheMenus) {
    FixtureData data;
    DietRun expanded = runDiet("<Enter>", data.path());
    const Screen& e = expanded.screen;
    EXPECT_EQ(cells(e, 3, 4, 17), "\xF9 Diet and Recipe");
    EXPECT_EQ(e.attrAt(3, 4), kBright);
    EXPECT_EQ(cells(e, 4, 6, 28), "[A] Enter Foods and Servings");
    EXPECT_EQ(e.attrAt(4, 6), kNormal);
    EXPECT_EQ(cells(e, 9, 6, 23), "[F] Rename Current Diet");
    EXPECT_EQ(cells(e, 3, 43, 22), "\xF9 Analysis and Sorting");
    EXPECT_EQ(cells(e, 4, 45, 25), "[G] Look Up a Single Food");
    EXPECT_EQ(cells(e, 12, 6, 23), "[M] Diet Nutrient Table");
    EXPECT_EQ(cells(e, 16, 6, 18), "[Q] Rename RDA Set");
    EXPECT_EQ(cells(e, 12, 45, 26), "[R] Report Comments Editor");
    EXPECT_EQ(cells(e, 19, 6, 23), "[W] Spare - Main Screen");
    EXPECT_EQ(cells(e, 22, 6, 23), "[Z] Spare - Main Screen");
    // The sixth column has no letters.
    EXPECT_EQ(cells(e, 18, 43, 6), "\xF9 Keys");
    EXPECT_EQ(cells(e, 19, 45, 15), "Enter  Main Men");
    EXPECT_EQ(cells(e, 25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(stateOf(expanded).menuFlag, MenuFlag::Expanded);

    DietRun back = runDiet("<Enter><Enter>", data.path());
    EXPECT_EQ(cells(back.screen, 4, 25, 30), "[1] Select RDA Type and Values");
    EXPECT_EQ(stateOf(back).menuFlag, MenuFlag::Main);
    EXPECT_EQ(back.beeps, 0);
}

TEST(DietMenu, RefusedKeysBeepAndLeaveTheMenu) {
    FixtureData data;
    struct Case {
        const char* keys;
        int beeps;
        MenuFlag menu;
    };
    const Case cases[] = {
        {"0", 1, MenuFlag::Main},
        {"A", 1, MenuFlag::Main},
        {"x", 1, MenuFlag::Main},
        {"<F2>", 1, MenuFlag::Main},
        {"<Up><Home>", 2, MenuFlag::Main},
        {".", 1, MenuFlag::Main},
        {"<Enter>.", 1, MenuFlag::Expanded},
        {"<Enter>5", 1, MenuFlag::Expanded},
        {"<Enter><Down>", 1, MenuFlag::Expanded},
        {"<Enter>V", 0, MenuFlag::Expanded},
        {"<Enter>v", 0, MenuFlag::Expanded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun run = runDiet(c.keys, data.path());
        EXPECT_TRUE(run.scriptUsedUp);
        EXPECT_TRUE(run.handedTo.empty());
        EXPECT_EQ(run.beeps, c.beeps);
        EXPECT_EQ(stateOf(run).menuFlag, c.menu);
        if (c.menu == MenuFlag::Main) {
            EXPECT_EQ(cells(run.screen, 4, 25, 3), "[1]");
        } else {
            EXPECT_EQ(cells(run.screen, 4, 6, 3), "[A]");
        }
    }
}

// The screens come from the program run: a screen left out of its table is not built, and the
// keys that lead to it beep; the rest of the menu works.
TEST(DietMenu, KeysOfAScreenThatIsNotBuiltBeep) {
    FixtureData data;
    DietScreens screens = dietProgramScreens();
    screens.graphicAnalysis = nullptr;
    screens.allowanceSelection = nullptr;
    struct Case {
        const char* keys;
        int beeps;
    };
    const Case cases[] = {
        {"4", 1}, {"1", 1}, {"<Enter>H", 1}, {"<Enter>G", 1}, {"<Enter>P", 1}, {"<Enter>C", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun run = runDiet(c.keys, data.path(), nullptr, screens);
        EXPECT_TRUE(run.scriptUsedUp);
        EXPECT_EQ(run.beeps, c.beeps);
    }
    // With every screen, "4" opens the graphic analysis.
    DietRun full = runDiet("4", data.path());
    EXPECT_EQ(full.beeps, 0);
    EXPECT_NE(cells(full.screen, 4, 25, 3), "[1]");
}

TEST(DietMenu, HandOversSetTheirRequestCodes) {
    FixtureData data;
    struct Case {
        const char* keys;
        const char* target;
        int code;
        char menuKey;
    };
    const Case cases[] = {
        {"6", "dqprog2", 19, 'J'},          {"<Enter>K", "dqprog2", 19, 'K'},
        {"<Enter>l", "dqprog2", 19, 'L'},   {"5", "dqprog2", 18, 'M'},
        {"<Enter>N", "dqprog2", 18, 'N'},   {"<Enter>O", "dqprog2", 18, 'O'},
        {"<Enter>R", "dqwp", 9, 'R'},       {"<Esc>", "dqintro", 12, 0},
        {"<Enter><Esc>", "dqintro", 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun run = runDiet(c.keys, data.path());
        EXPECT_EQ(run.handedTo, c.target);
        EXPECT_EQ(run.requestCode, c.code);
        if (c.menuKey != 0) {
            EXPECT_EQ(run.menuKey, c.menuKey);
        }
    }
}

TEST(DietMenu, TheEditorGetsItsDefaultTitleOnlyWhenItHasNone) {
    FixtureData data;
    EXPECT_EQ(runDiet("<Enter>R", data.path()).editorTitle, "Text Editor");
    DietRun titled = runDiet("<Enter>R", data.path(), [](Session& s) {
        DietState& state = startAfresh(s);
        state.comments.editorTitle = "Visit of May 3";
        state.requestCode = 9;  // handed back
    });
    EXPECT_EQ(titled.editorTitle, "Visit of May 3");
}

TEST(DietMenu, TitleShowsTheDietNameAndItsFoodCount) {
    FixtureData data;
    DietRun one = runDiet(enterFoods({kApple}), data.path());
    EXPECT_EQ(cells(one.screen, 1, 31, 17), "Untitled: 1 Food ");  // 40 - round(17 / 2)
    EXPECT_EQ(one.screen.attrAt(1, 31), kBright);
    EXPECT_EQ(cells(one.screen, 1, 23, 8), std::string(8, ' '));

    DietRun two = runDiet(enterFoods({kApple, kMilk}), data.path());
    EXPECT_EQ(cells(two.screen, 1, 31, 17), "Untitled: 2 Foods");

    // A long name is cut so that the whole title has 30 characters.
    DietRun longName = runDiet("", data.path(), [](Session& s) {
        DietState& state = startAfresh(s);
        state.diet.name = "A VERY LONG DIET NAME FOR TEST";
        state.diet.count = 12;
        state.requestCode = 19;
    });
    EXPECT_EQ(cells(longName.screen, 1, 24, 32), " A VERY LONG DIET NAME FOR TEST ");
}

TEST(DietMenu, HandBackKeepsTheStateAndTheMenuItLeft) {
    FixtureData data;
    DietRun run = runDiet("", data.path(), [](Session& s) {
        DietState& state = startAfresh(s);
        state.menuFlag = MenuFlag::Expanded;
        state.diet.name = "Monday";
        state.diet.count = 2;
        state.menus.entryTitles[0] = "Changed";  // a fresh start would read the file again
        state.requestCode = 18;
    });
    EXPECT_EQ(cells(run.screen, 4, 6, 11), "[A] Changed");
    EXPECT_EQ(cells(run.screen, 1, 32, 15), "Monday: 2 Foods");
    EXPECT_EQ(stateOf(run).requestCode, 18);
}

TEST(DietMenu, LeavingAsksAboutAnUnsavedDiet) {
    FixtureData data;
    // An empty diet leaves at once.
    EXPECT_EQ(runDiet("<Esc>", data.path()).handedTo, "dqintro");

    DietRun asked = runDiet(enterFoods({kApple}) + "<Esc>", data.path());
    EXPECT_TRUE(asked.handedTo.empty());
    const std::string question =
        "Current diet not saved: <Esc>=Back up    \x11\xC4\xC4\xD9=Continue";
    EXPECT_EQ(cells(asked.screen, 25, 13, 54), question);  // 40 - 54 / 2
    EXPECT_EQ(asked.screen.attrAt(25, 13), kBright);

    DietRun stays = runDiet(enterFoods({kApple}) + "<Esc><Esc>", data.path());
    EXPECT_TRUE(stays.handedTo.empty());
    EXPECT_EQ(cells(stays.screen, 4, 25, 3), "[1]");
    EXPECT_EQ(stateOf(stays).diet.count, 1);

    DietRun goes = runDiet(enterFoods({kApple}) + "<Esc><Enter>", data.path());
    EXPECT_EQ(goes.handedTo, "dqintro");
    EXPECT_EQ(goes.requestCode, 12);
}

TEST(DietMenu, CtrlEscEndsTheSuiteAfterTheGuard) {
    FixtureData data;
    DietRun empty = runDiet("<CtrlDown><Esc>", data.path());
    EXPECT_TRUE(empty.ended);
    EXPECT_FALSE(empty.scriptUsedUp);
    EXPECT_EQ(test::rowText(empty.screen, 1), std::string(80, ' '));

    DietRun guarded = runDiet(enterFoods({kApple}) + "<CtrlDown><Esc><Esc><CtrlUp>", data.path());
    EXPECT_FALSE(guarded.ended);
    EXPECT_TRUE(guarded.scriptUsedUp);

    DietRun ends = runDiet(enterFoods({kApple}) + "<CtrlDown><Esc><Enter>", data.path());
    EXPECT_TRUE(ends.ended);
    EXPECT_TRUE(ends.handedTo.empty());
}

TEST(DietMenu, AShortOrMissingMenusFileStopsTheProgram) {
    FixtureData data;
    std::string items;
    for (int k = 0; k < 35; ++k) items += "\"Title " + std::to_string(k) + "\"\n";
    data.write("menus", items);
    try {
        runDiet("", data.path());
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(), "menus: 36 items expected, 35 found");
    }
    std::filesystem::remove(data.path() / "menus");
    EXPECT_THROW(runDiet("", data.path()), DataFileError);
}

}  // namespace
}  // namespace dietrix::diet::testing
