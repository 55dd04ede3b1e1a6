// The cursor keys and the window over the text: lines, columns, the top line and its clamping.
#include <gtest/gtest.h>

#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

struct CursorCase {
    const char* name;
    std::vector<std::string> start;
    std::string keys;
    int line;
    int col;
    int top;
};

TEST(EditorCursor, Keys) {
    const std::vector<std::string> few = {"long line here#", "ab#", "x"};
    const std::vector<std::string> n21 = numberedLines(21);
    const std::vector<std::string> n30 = numberedLines(30);
    const std::vector<std::string> n50 = numberedLines(50);
    const CursorCase cases[] = {
        {"Up on the first line is ignored", few, "<Up>", 1, 1, 1},
        {"Down keeps the column within the line", few, repeat("<Right>", 10) + "<Down>", 2, 4, 1},
        {"Up keeps the column within the line", few, repeat("<Right>", 10) + "<Down><Up>", 1, 4, 1},
        {"Down is ignored on the open line", {"abc#", "x"}, "<Down><Down>", 2, 1, 1},
        {"Down onto the open line is ignored beyond its end",
         {"abcdef#", "ab"},
         repeat("<Right>", 5) + "<Down>",
         1,
         6,
         1},
        {"Down onto the open line within its end",
         {"abcdef#", "ab"},
         "<Right><Right><Down>",
         2,
         3,
         1},
        {"Left on column 1 goes to the end of the line above",
         {"abc#", "de"},
         "<Down><Left>",
         1,
         5,
         1},
        {"Left on column 1 of the top row goes to column 1 above", n30,
         "<PgDn><Down><Right><Up><Left><Left>", 13, 1, 13},
        {"Right runs up to the end of a stored line", {"ab#", "cd"}, repeat("<Right>", 3), 1, 4, 1},
        {"Right past the end goes to the next line", {"ab#", "cd"}, repeat("<Right>", 4), 2, 1, 1},
        {"Right stops at the end of the open line", {"ab"}, repeat("<Right>", 5), 1, 3, 1},
        {"Right on column 77 goes to the next line",
         {std::string(77, 'a'), "x"},
         repeat("<Right>", 77),
         2,
         1,
         1},
        {"End with the open line on row 21", n21, "<End>", 21, 9, 5},
        {"End with a short text", {"a#", "b"}, "<End>", 2, 2, 1},
        {"Home", n21, "<End><Home>", 1, 1, 1},
        {"PgDn", n50, "<PgDn>", 18, 1, 18},
        {"PgDn stops at the last window", n50, "<PgDn><PgDn><PgDn>", 34, 1, 34},
        {"PgUp", n50, "<PgDn><PgDn><PgUp>", 17, 1, 17},
        {"PgUp stops at the first window", n50, "<PgDn><PgUp><PgUp>", 1, 1, 1},
        {"PgDn on a text shorter than the window", {"a#", "b"}, "<PgDn>", 1, 1, 1},
        {"Down on row 21 scrolls", n30, repeat("<Down>", 17), 18, 1, 2},
        {"Up on row 5 scrolls", n30, "<PgDn><Up>", 13, 1, 13},
        {"Right past the end of row 21 scrolls", n30, repeat("<Down>", 16) + repeat("<Right>", 9),
         18, 1, 2},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pressed r = press(c.start, c.keys);
        EXPECT_EQ(r.model.currentLine(), c.line);
        EXPECT_EQ(r.model.column(), c.col);
        EXPECT_EQ(r.model.top(), c.top);
        EXPECT_EQ(r.model.row(), kFirstRow + c.line - c.top);
        EXPECT_EQ(r.beeps, 0);
        EXPECT_EQ(textOf(r.model).size(), c.start.size());  // the text is untouched
    }
}

TEST(EditorCursor, InsToggles) {
    EXPECT_TRUE(press({}, "").model.insertMode());
    EXPECT_FALSE(press({}, "<Ins>").model.insertMode());
    EXPECT_TRUE(press({}, "<Ins><Ins>").model.insertMode());
}

// Enter and a wrap on the bottom row scroll the window by one instead of leaving it.
TEST(EditorWindow, NewLinesOnRow21Scroll) {
    std::vector<std::string> lines = numberedLines(16);
    lines.push_back("last");
    const Pressed entered = press(lines, "<End><Enter>");
    EXPECT_EQ(entered.model.currentLine(), 18);
    EXPECT_EQ(entered.model.top(), 2);
    EXPECT_EQ(entered.model.row(), 21);

    lines.back() = std::string(60, 'a') + " " + std::string(15, 'b');
    const Pressed wrapped = press(lines, "<End>x");
    EXPECT_EQ(wrapped.model.currentLine(), 18);
    EXPECT_EQ(wrapped.model.top(), 2);
    EXPECT_EQ(wrapped.model.column(), 17);
}

TEST(EditorWindow, RowsShowStoredLinesThenTheOpenLine) {
    const Pressed r = press(numberedLines(3), "");
    EXPECT_EQ(shown(*r.model.lineOnRow(5)), "line 1#");
    EXPECT_EQ(shown(*r.model.lineOnRow(6)), "line 2#");
    EXPECT_EQ(shown(*r.model.lineOnRow(7)), "line 3#");  // the open line
    EXPECT_EQ(r.model.lineOnRow(8), nullptr);
}

// A removed line does not move the window: the rows below the open line are left empty.
TEST(EditorWindow, RemovalKeepsTheWindowWhereItIs) {
    const Pressed r = press(numberedLines(21), "<End>" + repeat("<Up>", 5) + "<Ctrl+Y>");
    EXPECT_EQ(r.model.top(), 5);
    EXPECT_EQ(r.model.count(), 19);
    EXPECT_EQ(shown(*r.model.lineOnRow(15)), "line 15#");
    EXPECT_EQ(shown(*r.model.lineOnRow(16)), "line 17#");
    EXPECT_EQ(shown(*r.model.lineOnRow(20)), "line 21#");  // the open line
    EXPECT_EQ(r.model.lineOnRow(21), nullptr);
}

}  // namespace
}  // namespace dietrix::editor::test
