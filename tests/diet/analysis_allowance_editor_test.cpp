// Main menu [1]: the allowance type prompt and the allowance values editor.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/diet/analysis_fixtures.h"

namespace dietrix::test {
namespace {

constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;

struct EditorData {
    EditorData()
        : data({{101, fixtureFood("BREAD", {{3, 500}, {4, 10}})}},
               fixtureAllowances("EDIT SET",
                                 {{3, 2000}, {4, 50}, {22, 3}, {23, 1000000}, {60, 7}})) {
        data.displayList({1, 2});
    }
    // [1] Dietrix, main menu [1], allowance type 1.
    HeadlessResult edit(const std::string& keys) {
        return runKeys("111<Enter>" + keys, data.setup());
    }
    FixtureData data;
};

// Where the ">" of the selected cell stands: {row, column}, or {0, 0} when none.
std::pair<int, int> marker(const Screen& s) {
    for (int row = 3; row <= 22; ++row) {
        for (int col : {1, 28, 55}) {
            if (s.charAt(row, col) == '>') return {row, col};
        }
    }
    return {0, 0};
}

TEST(AllowanceTypePrompt, AcceptsOneToFortyNine) {
    EditorData d;
    const Screen prompt = runKeys("11", d.data.setup()).screen;
    EXPECT_EQ(cells(prompt, 23, 22, 32), "Please enter desired selection: ");
    EXPECT_EQ(prompt.attrAt(23, 22), kBright);
    EXPECT_EQ(cells(prompt, 23, 54, 4), "\xB0\xB0\xB0 ");
    EXPECT_EQ(cells(prompt, 25, 29, 22), "Press <Esc> to Back Up");
    struct Case {
        std::string keys;
        int beeps;
    } refused[] = {{"0<Enter>", 1}, {"<Enter>", 1}, {"*", 1}, {"50", 1}, {"<Space>", 1}};
    for (const Case& c : refused) {
        SCOPED_TRACE("keys " + c.keys);
        HeadlessResult r = runKeys("11" + c.keys, d.data.setup());
        EXPECT_EQ(r.beeps, c.beeps);
        EXPECT_EQ(cells(r.screen, 23, 22, 32), "Please enter desired selection: ");
    }
    EXPECT_EQ(cells(d.edit("").screen, 1, 6, 36), "Print Out and Change Name/Values for");
    // A number of the prompt's range with no such set in the file beeps and asks again.
    HeadlessResult none = runKeys("1149<Enter>", d.data.setup());
    EXPECT_EQ(none.beeps, 1);
    EXPECT_EQ(cells(none.screen, 23, 22, 32), "Please enter desired selection: ");
    // Esc goes back to the main menu.
    EXPECT_EQ(cells(runKeys("11<Esc>", d.data.setup()).screen, 4, 25, 30),
              "[1] Select RDA Type and Values");
}

// The sets of the demo "rda3vals" are listed; a number picks that set for every analysis, and the
// set in use keeps its changed values when it is chosen again.
TEST(AllowanceTypePrompt, ListsTheSetsAndTheNumberChoosesOne) {
    const Screen list = runKeys("11").screen;
    EXPECT_EQ(cells(list, 3, 33, 14), "Allowance Sets");
    EXPECT_EQ(cells(list, 5, 6, 19), " 1  Man 31-50 (DRI)");
    EXPECT_EQ(list.attrAt(5, 6), kBright);  // the set in use
    EXPECT_EQ(cells(list, 6, 6, 19), " 2  Child 1-3 (DRI)");
    EXPECT_EQ(list.attrAt(6, 6), kNormal);
    EXPECT_EQ(cells(list, 8, 44, 25), "20  Lactation 31-50 (DRI)");  // all on one page
    EXPECT_EQ(cells(list, 22, 1, 80), std::string(80, ' '));
    const Screen woman = runKeys("1112<Enter>").screen;
    EXPECT_EQ(cells(woman, 1, 6, 60).find("RDA: Woman 31-50 (DRI)") != std::string::npos, true)
        << cells(woman, 1, 1, 80);
    EXPECT_EQ(cells(woman, 3, 17, 9), "  2063 kc");
    // Energy changed to 1800 in set 1, then set 1 chosen again: the change is kept.
    const Screen kept = runKeys("111<Enter>1800<Enter><Esc>1<Enter>").screen;
    EXPECT_EQ(cells(kept, 3, 17, 9), "  1800 kc");
    HeadlessResult beyond = runKeys("1121<Enter>");
    EXPECT_EQ(beyond.beeps, 1);  // the demo file holds twenty sets
}

// More sets than one screen holds: pages of 32, turned with PgDn and PgUp; any number of the file
// chooses its set from any page.
TEST(AllowanceTypePrompt, ManySetsArePaged) {
    EditorData d;
    std::string sets;
    for (int k = 1; k <= 40; ++k) {
        sets += diet::serialiseAllowanceRecord(
            fixtureAllowances("SET " + std::to_string(k), {{3, 1000.0f + k}}));
    }
    {
        std::ofstream out(d.data.path() / "rda3vals", std::ios::binary | std::ios::trunc);
        out << sets;
    }
    const Screen first = runKeys("11", d.data.setup()).screen;
    EXPECT_EQ(cells(first, 20, 44, 8), "32  SET ");
    EXPECT_NE(rowText(first, 22).find("Page 1 of 2:  PgDn/PgUp for more sets"), std::string::npos);
    const Screen second = runKeys("11<PgDn>", d.data.setup()).screen;
    EXPECT_EQ(cells(second, 5, 6, 10), "33  SET 33");
    EXPECT_EQ(cells(second, 12, 6, 10), "40  SET 40");
    EXPECT_EQ(cells(second, 13, 6, 10), std::string(10, ' '));
    EXPECT_NE(rowText(second, 22).find("Page 2 of 2"), std::string::npos);
    HeadlessResult past = runKeys("11<PgDn><PgDn>", d.data.setup());
    EXPECT_EQ(past.beeps, 1);
    EXPECT_EQ(cells(runKeys("11<PgDn><PgUp>", d.data.setup()).screen, 5, 6, 9), " 1  SET 1");
    const Screen chosen = runKeys("11<PgDn>35<Enter>", d.data.setup()).screen;
    EXPECT_NE(rowText(chosen, 1).find("RDA: SET 35"), std::string::npos) << rowText(chosen, 1);
    EXPECT_EQ(cells(chosen, 3, 17, 9), "  1035 kc");
    EXPECT_EQ(runKeys("1141<Enter>", d.data.setup()).beeps, 1);
}

TEST(AllowanceEditor, TheGridOfThreeColumns) {
    EditorData d;
    const Screen s = d.edit("").screen;
    // The allowance title is 30 characters with the blanks of the name field, centred as such.
    std::string title = "Print Out and Change Name/Values for RDA: EDIT SET";
    EXPECT_EQ(cells(s, 1, 6, static_cast<int>(title.size())), title);
    EXPECT_EQ(s.attrAt(1, 6), kBright);
    // Column 1: slots 3-22, column 2: 23-42, column 3: 43-60.
    EXPECT_EQ(cells(s, 3, 2, 6), "Energy");
    EXPECT_EQ(cells(s, 3, 17, 9), "  2000 kc");
    EXPECT_EQ(cells(s, 4, 17, 8), "50.000 g");
    EXPECT_EQ(cells(s, 5, 17, 6), "   -  ");  // no allowance
    EXPECT_EQ(cells(s, 22, 2, 8), "Fluoride");
    EXPECT_EQ(cells(s, 22, 17, 6), " 3.000");
    EXPECT_EQ(cells(s, 3, 29, 13), "Vitamin A RAE");
    EXPECT_EQ(cells(s, 3, 43, 10), "1000000 \xE6g");  // one column further left
    EXPECT_EQ(cells(s, 3, 56, 7), "Choline");
    EXPECT_EQ(cells(s, 20, 56, 12), "Vitamin A IU");
    EXPECT_EQ(cells(s, 20, 71, 9), " 7.000 IU");
    EXPECT_EQ(trimRight(cells(s, 21, 55, 25)), "");
    // The first cell is selected and its value asked for on row 24.
    EXPECT_EQ(marker(s), std::make_pair(3, 1));
    EXPECT_EQ(s.attrAt(3, 1), kReverse);
    std::string prompt =
        "<Esc>=Back up   \x11\xC4\xC4\xD9=End    P)rint   N)ame   Value for Energy: ";
    EXPECT_EQ(cells(s, 24, 2, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(s.attrAt(24, 2), kBright);
    EXPECT_EQ(cells(s, 24, 2 + static_cast<int>(prompt.size()), 6), std::string(6, '\xB0'));
}

TEST(AllowanceEditor, ValuesTypedOrRemoved) {
    EditorData d;
    const Screen typed = d.edit("2500<Enter>").screen;
    EXPECT_EQ(cells(typed, 3, 17, 6), "  2500");
    EXPECT_EQ(typed.charAt(3, 1), ' ');
    EXPECT_EQ(marker(typed), std::make_pair(4, 1));
    EXPECT_EQ(cells(typed, 24, 47, 17), "Value for Protein");
    for (std::string removal : {"-<Enter>", "<Space>", "-5<Enter>"}) {
        SCOPED_TRACE(removal);
        const Screen s = d.edit(removal).screen;
        EXPECT_EQ(cells(s, 3, 17, 6), "   -  ");
        EXPECT_EQ(marker(s), std::make_pair(4, 1));
    }
    // 0, a "*" and an extended key other than the arrows beep and ask again for the same cell.
    for (std::string refused : {"0<Enter>", "*", "<F2>", "<Home>"}) {
        SCOPED_TRACE(refused);
        HeadlessResult r = d.edit(refused);
        EXPECT_EQ(r.beeps, 1);
        EXPECT_EQ(cells(r.screen, 3, 17, 6), "  2000");
        EXPECT_EQ(marker(r.screen), std::make_pair(3, 1));
    }
}

TEST(AllowanceEditor, ArrowKeysWrapAround) {
    EditorData d;
    struct Case {
        std::string keys;
        std::pair<int, int> at;
    } cases[] = {
        {"<Up>", {22, 1}},          // row 1 up to row 20 of the same column
        {"<Up><Down>", {3, 1}},     // row 20 down to row 1, not to the next column
        {"<Left>", {3, 55}},        // column 1 left to column 3
        {"<Left><Right>", {3, 1}},  // column 3 right to column 1
        {"<Right><Down>", {4, 28}},
        {"<Up><Up><Left>", {3, 1}},  // row 19 of column 3 is empty: back to the first cell
        {"<Up>5<Enter>", {3, 28}},   // after the last row, row 1 of the next column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        HeadlessResult r = d.edit(c.keys);
        EXPECT_EQ(marker(r.screen), c.at);
        EXPECT_EQ(r.beeps, 0);
    }
    // The value at row 20 of column 1 was set on the way.
    EXPECT_EQ(cells(d.edit("<Up>5<Enter>").screen, 22, 17, 6), " 5.000");
}

TEST(AllowanceEditor, ChangedValuesReachTheGraphicAnalysisAtOnce) {
    EditorData d;
    // Enter on an empty field ends the editor; the main menu's [4] shows the new allowances.
    const Screen s =
        runKeys(enterFoods({"101"}) + "11<Enter>2500<Enter>-<Enter><Enter>4", d.data.setup())
            .screen;
    EXPECT_EQ(cells(s, 4, 49, 30), "   500 kc    2500 kc      20 %");
    EXPECT_EQ(cells(s, 5, 49, 30), "10.000 g     No RDA     No RDA");
    // P draws the screen again and starts at the first cell; the value stays.
    const Screen printed = d.edit("2500<Enter>P").screen;
    EXPECT_EQ(cells(printed, 3, 17, 6), "  2500");
    EXPECT_EQ(marker(printed), std::make_pair(3, 1));
}

TEST(AllowanceEditor, EscBacksUpToThePromptAndNRenamesTheSet) {
    EditorData d;
    const Screen prompt = d.edit("<Esc>").screen;
    EXPECT_EQ(cells(prompt, 23, 22, 32), "Please enter desired selection: ");
    EXPECT_EQ(cells(prompt, 3, 33, 14), "Allowance Sets");  // the grid is gone
    EXPECT_EQ(cells(d.edit("<Esc>1<Enter>").screen, 3, 2, 6), "Energy");

    const Screen rename = d.edit("N").screen;
    EXPECT_EQ(cells(rename, 2, 33, 14), "Rename RDA Set");
    EXPECT_EQ(cells(rename, 12, 18, 27), "Current name: RDA: EDIT SET");
    const Screen renamed = d.edit("NMY OWN SET<Enter>4").screen;
    EXPECT_EQ(cells(renamed, 2, 19, 10), "MY OWN SET");
    EXPECT_EQ(cells(d.edit("n").screen, 2, 33, 14), "Rename RDA Set");
}

TEST(AllowanceEditor, TheLimitRefusesLargerNumbers) {
    EditorData d;
    HeadlessResult r = d.edit("9999999");
    EXPECT_EQ(r.beeps, 1);  // at 999999 the field starts afresh from an empty text
    EXPECT_EQ(cells(r.screen, 3, 17, 6), "  2000");
    HeadlessResult most = d.edit("999900<Enter>");
    EXPECT_EQ(most.beeps, 0);
    EXPECT_EQ(cells(most.screen, 3, 17, 6), "999900");
}

}  // namespace
}  // namespace dietrix::test
