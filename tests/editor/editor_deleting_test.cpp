// Backspace, Del and Ctrl-Y, with the backward re-flow that follows them.
#include <gtest/gtest.h>

#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

const std::vector<std::string> blankBetween = {"abc#", "#", "def#", ""};

TEST(EditorBackspace, StoredLines) {
    expectCases({
        {"first column of the first line: nothing", {"abc#", "x"}, "<Bksp>", {"abc#", "x"}, 1, 1},
        {"deleting a word pulls the next words up",
         {words(1, 19), "w20 w21 w22.#", ""},
         repeat("<Right>", 8) + repeat("<Bksp>", 4),
         {"w01 " + words(3, 20), "w21 w22.#", ""},
         1,
         5},
        {"a line that fits moves up whole and leaves no empty line",
         {"abc ", "def#", "next"},
         "<Down><Bksp>",
         {"abc def#", "next"},
         1,
         5},
        {"the leading words that fit move to the line above",
         {words(1, 17), "w18 w19 w20 w21#", "z"},
         "<Down><Bksp>",
         {words(1, 19), "w20 w21#", "z"},
         1,
         69},
        {"when nothing fits the cursor goes to the end of the line above",
         {std::string(76, 'a'), "bbbb cc#", "z"},
         "<Down><Bksp>",
         {std::string(76, 'a'), "bbbb cc#", "z"},
         1,
         77},
        {"a blank line goes, the cursor stays on its row",
         blankBetween,
         "<Down><Bksp>",
         {"abc#", "def#", ""},
         2,
         1},
        {"a blank line above goes and the cursor moves up with the text",
         blankBetween,
         "<Down><Down><Bksp>",
         {"abc#", "def#", ""},
         2,
         1},
    });
}

TEST(EditorBackspace, OpenLine) {
    expectCases({
        {"inside the text", {"hello"}, "<End><Left><Bksp>", {"helo"}, 1, 4},
        {"an empty open line takes back the last stored line",
         {"abc#", "def"},
         "<End><Ctrl+Y><Bksp>",
         {"abc#"},
         1,
         5},
        {"on column 1 the words go up behind the paragraph mark",
         {"hello#", "world"},
         "<Down><Bksp>",
         {"hello#world", ""},
         1,
         7},
        {"then deleting the mark joins; the joined line is the open line again",
         {"hello#", "world"},
         "<Down><Bksp><Bksp>",
         {"helloworld"},
         1,
         6},
        {"on column 1 a blank line above goes",
         {"abc#", "#", "def"},
         "<Down><Down><Bksp>",
         {"abc#", "def"},
         2,
         1},
    });
}

TEST(EditorDel, OpenAndStoredLines) {
    expectCases({
        {"open line: the character under the cursor", {"abc"}, "<Del>", {"bc"}, 1, 1},
        {"open line: a single character", {"a"}, "<Del>", {""}, 1, 1},
        {"open line: nothing after the end", {"abc"}, "<End><Del>", {"abc"}, 1, 4},
        {"a blank stored line goes", blankBetween, "<Down><Del>", {"abc#", "def#", ""}, 2, 1},
        {"deleting a paragraph mark joins the next paragraph",
         {"one two#", "three four#", ""},
         repeat("<Right>", 7) + "<Del>",
         {"one twothree ", "four#", ""},
         1,
         8},
        {"at the end nothing is deleted but the paragraph re-flows",
         {"abc ", "def ghi#", ""},
         repeat("<Right>", 4) + "<Del>",
         {"abc def ", "ghi#", ""},
         1,
         5},
        {"a stored line emptied by the re-flow goes",
         {"abc ", "def#", "next"},
         repeat("<Right>", 4) + "<Del>",
         {"abc def#", "next"},
         1,
         5},
        {"the re-flow stops where a paragraph ends",
         {"abc#", "def", ""},
         "<Del>",
         {"bc#", "def", ""},
         1,
         1},
        {"an emptied open line is replaced by the last stored line",
         {"abc ", "def"},
         repeat("<Right>", 4) + "<Del>",
         {"abc def"},
         1,
         5},
    });
}

TEST(EditorCtrlY, RemovesTheLine) {
    expectCases({
        {"open line emptied", {"one#", "abc"}, "<End><Ctrl+Y>", {"one#", ""}, 2, 1},
        {"stored line removed, the next one moves up",
         {"one#", "two#", "three"},
         "<Down><Right><Ctrl+Y>",
         {"one#", "three"},
         2,
         1},
    });
}

// Backspace on the first column of the top row first moves the window up a line.
TEST(EditorBackspace, TopRowMovesTheWindowFirst) {
    std::vector<std::string> lines = numberedLines(30);
    Pressed joined = press(lines, "<PgDn><Bksp>");
    EXPECT_EQ(joined.model.top(), 13);
    EXPECT_EQ(joined.model.row(), 5);
    EXPECT_EQ(joined.model.currentLine(), 13);
    EXPECT_EQ(joined.model.column(), 9);
    EXPECT_EQ(shown(joined.model.text().line(13)), "line 13#line ");
    EXPECT_EQ(shown(joined.model.text().line(14)), "14#");

    lines[13] = "#";  // line 14 blank: it goes and the cursor stays on the row below the top
    Pressed removed = press(lines, "<PgDn><Bksp>");
    EXPECT_EQ(removed.model.top(), 13);
    EXPECT_EQ(removed.model.row(), 6);
    EXPECT_EQ(removed.model.currentLine(), 14);
    EXPECT_EQ(shown(removed.model.text().line(14)), "line 15#");
}

}  // namespace
}  // namespace dietrix::editor::test
