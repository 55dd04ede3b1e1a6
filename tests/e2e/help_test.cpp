// F1 on the suite's screens: the help window over the screen, closed by any key, which does
// nothing else; the screen is then exactly as it was, and nothing beeps.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

bool sameScreen(const Screen& a, const Screen& b) {
    return a.mem == b.mem && a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol &&
           a.cursorVisible == b.cursorVisible;
}

std::string topRow(const Screen& s) {
    return test::rowText(s, 2);
}

// A private copy of the demo data on a fixed date.
test::RunSpec on(const test::TempDataDir& dir) {
    test::RunSpec run{dir.path()};
    run.today = "12-24-2026";
    return run;
}

// A new client typed into the client data screen and saved.
const std::string kClient =
    "5AAnn Lee<Enter>F<Enter>40<Enter>64<Enter>150<Enter>140<Enter><Enter><Enter>55<Enter>"
    "<Enter>90<Enter><F10>";

struct Case {
    const char* screen;
    std::string keys;   // the keys that lead to the screen
    const char* title;  // what the help window's top line names
};

const Case kCases[] = {
    {"selection menu", "", "Program Selection Menu"},
    {"diet main menu", "1", "Diet Analysis Main Menu"},
    {"diet expanded menu", "1<Enter>", "Diet Analysis Expanded Menu"},
    {"food entry", "122", "Food Entry"},
    {"food entry with text typed", "122APP", "Food Entry"},
    {"amount prompt", "122102<Enter>", "Amount and Unit"},
    {"graphic analysis", "14", "Graphic Analysis"},
    {"sort choice", "16", "Sort by a Nutrient"},
    {"sorted listing", "164<Enter>1y", "Sorted Listing"},
    {"comments editor", "1<Enter>RSome text", "Comments Editor"},
    {"fitness main menu", "5", "Trimform Main Menu"},
    {"client data screen", "5AAnn", "Client Data"},
    {"numeric entry line", kClient + "CA14", "Adding a Visit"},
    {"a message waiting for a key", kClient + "E", "Message"},
    {"food data base editor", "6", "Food Data Base Editor"},
    {"food form", "6A", "Food Form"},
    {"food form, a value being typed", "6A<Down><Down><Down><Down><Down><Enter>24", "Food Form"},
    {"a list of the food form", "6A<Down><Down><Enter>", "Categories"},
    {"choosing a food", "6C", "Choosing a Food"},
    {"the foods found", "6CBUT<Enter>", "Foods"},
    {"the delete question", "6D1<Enter>", "Delete a Food"},
    {"the allowance sets", "6S", "Allowance Sets"},
    {"a message of the editor", "6R", "Message"},
    {"one allowance set", "6S<Enter>", "Allowance Sets"},
    {"an allowance set's name", "6S<Enter>N", "Allowance Set Name"},
    {"an allowance set's values", "6S<Enter>V", "RDA Values"},
};

TEST(Help, F1ShowsTheWindowAndAnyKeyLeavesTheScreenAsItWas) {
    for (const Case& c : kCases) {
        for (const char* close : {"x", "<Esc>", "<F1>"}) {
            SCOPED_TRACE(std::string(c.screen) + ", closed by " + close);
            test::TempDataDir dir;
            const HeadlessResult before = test::runKeys(c.keys, on(dir));
            test::TempDataDir dir2;
            const HeadlessResult shown = test::runKeys(c.keys + "<F1>", on(dir2));
            test::TempDataDir dir3;
            const HeadlessResult after = test::runKeys(c.keys + "<F1>" + close, on(dir3));
            EXPECT_NE(topRow(shown.screen).find(std::string("Help: ") + c.title), std::string::npos)
                << topRow(shown.screen);
            EXPECT_FALSE(shown.screen.cursorVisible);
            EXPECT_TRUE(sameScreen(before.screen, after.screen));
            EXPECT_EQ(after.beeps, before.beeps);
            EXPECT_EQ(shown.beeps, before.beeps);
        }
    }
}

// The key after the help goes on as it would have without F1.
TEST(Help, TheKeyAfterTheHelpGoesOnAsBefore) {
    struct Step {
        const char* screen;
        std::string keys;
        const char* next;
    };
    const Step steps[] = {
        {"a message waiting for any key", kClient + "E", "<Space>"},
        {"the amount prompt", "122102<Enter>", "<Enter>"},
        {"the graphic analysis", "14", "<Esc>"},
        {"the comments editor", "1<Enter>RSome", "<Enter>"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.screen);
        test::TempDataDir a, b;
        const HeadlessResult plain = test::runKeys(s.keys + s.next, on(a));
        const HeadlessResult helped = test::runKeys(s.keys + "<F1>q" + s.next, on(b));
        EXPECT_TRUE(sameScreen(plain.screen, helped.screen));
        EXPECT_EQ(plain.beeps, helped.beeps);
    }
}

TEST(Help, TextsComeFromTheDataDirectorysHelpFile) {
    test::TempDataDir dir;
    {
        std::ofstream out(dir.file("help"));
        out << "# reworded by this installation\n[selection]\nChoose a program here.\n";
    }
    const HeadlessResult reworded = test::runKeys("<F1>", on(dir));
    EXPECT_EQ(test::cells(reworded.screen, 3, 5, 22), "Choose a program here.");

    // Without the file the keys are still listed.
    std::filesystem::remove(dir.file("help"));
    const HeadlessResult bare = test::runKeys("<F1>", on(dir));
    EXPECT_EQ(test::cells(bare.screen, 3, 5, 10), "1  Dietrix");

    // A help file that cannot be read is named in the window; the keys follow.
    std::filesystem::create_directory(dir.file("help"));
    const HeadlessResult unreadable = test::runKeys("<F1>", on(dir));
    EXPECT_EQ(test::cells(unreadable.screen, 3, 5, 18), "help: is a directo");
    EXPECT_EQ(test::cells(unreadable.screen, 5, 5, 10), "1  Dietrix");
}

}  // namespace
}  // namespace dietrix
