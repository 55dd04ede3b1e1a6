// Typing and Enter in both modes, on stored lines and on the open line, with word wrap and the
// forward re-flow of what a wrap carries on.
#include <gtest/gtest.h>

#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

const std::string a76(76, 'a');
const std::string a77(77, 'a');
// 60 letters, a space and 15 letters: 76 characters that wrap after the space.
const std::string twoWords = std::string(60, 'a') + " " + std::string(15, 'b');

TEST(EditorTyping, OnTheOpenLine) {
    expectCases({
        {"plain typing", {}, "hello", {"hello"}, 1, 6},
        {"a 78-character word breaks after 77", {}, repeat("a", 78), {a77, "a"}, 2, 2},
        {"a 77-character word fills a line", {}, repeat("a", 77), {a77, ""}, 2, 1},
        {"words wrap at the last space and the cursor follows the word",
         {},
         std::string(70, 'a') + " bcdefgh",
         {std::string(70, 'a') + " ", "bcdefgh"},
         2,
         8},
        {"a character typed before the wrap position stays on its row",
         {twoWords},
         "<Right><Right><Right><Right>x",
         {"aaaax" + std::string(56, 'a') + " ", std::string(15, 'b')},
         1,
         6},
        {"a character typed behind the wrap position moves on with its word",
         {twoWords},
         "<End>" + repeat("<Left>", 7) + "x",
         {std::string(60, 'a') + " ", "bbbbbbbbxbbbbbbb"},
         2,
         10},
        {"overwrite replaces", {"hello"}, "<Ins>J", {"Jello"}, 1, 2},
        {"overwrite past column 77 wraps, cursor behind the carried text",
         {twoWords},
         "<End><Ins>x",
         {std::string(60, 'a') + " ", std::string(15, 'b') + "x"},
         2,
         17},
        {"control codes are text", {}, "<Ctrl+A><Ctrl+N><Ctrl+Z>", {"\x01\x0E\x1A"}, 1, 4},
        {"character 255 is a paragraph mark", {}, "ab<#255>", {"ab#"}, 1, 4},
    });
}

TEST(EditorTyping, OnStoredLines) {
    expectCases({
        {"insert inside a line", {"hello#", "x"}, "<Right>E", {"hEello#", "x"}, 1, 3},
        {"overwrite inside a line", {"hello#", "x"}, "<Ins><Right>a", {"hallo#", "x"}, 1, 3},
        {"a 76-character line pushes its last word down",
         {words(1, 18) + "abcd", "rest of it#", "next#"},
         repeat("<Right>", 76) + "e",
         {words(1, 18), "abcderest of it#", "next#"},
         2,
         6},
        {"a paragraph mark stops the push with a new line",
         {words(1, 18) + "abc#", "next#", "third"},
         repeat("<Right>", 75) + "d",
         {words(1, 18), "abcd#", "next#", "third"},
         2,
         5},
        {"the push runs through a full line to the end of its paragraph",
         {words(1, 18) + "abcd", words(20, 37) + "xyz#", "open"},
         repeat("<Right>", 76) + "e",
         {words(1, 18), "abcde" + words(20, 37), "xyz#", "open"},
         2,
         6},
        {"a carry past the last stored line goes in front of the open line",
         {words(1, 18) + "abcd", "open"},
         repeat("<Right>", 76) + "e",
         {words(1, 18), "abcdeopen"},
         2,
         6},
        {"a 78-character word on a stored line breaks after 77",
         {"", "end#"},
         repeat("a", 78),
         {a77, "aend#"},
         2,
         2},
        {"overwrite on column 77 wraps and re-flows",
         {words(1, 18) + "abcd", "rest#", "z"},
         "<Ins>" + repeat("<Right>", 76) + "e",
         {words(1, 18), "abcderest#", "z"},
         2,
         6},
        {"overwrite on column 77 of one long word only moves the cursor",
         {a76, "next#", "z"},
         "<Ins>" + repeat("<Right>", 76) + "b",
         {a76 + "b", "next#", "z"},
         2,
         1},
        {"a space typed on column 77 fills the line without a split",
         {a76, "next#", "z"},
         repeat("<Right>", 76) + " ",
         {a76 + " ", "next#", "z"},
         2,
         1},
    });
}

// A paragraph typed as a counsellor would, then a word put in front of it: the last word of the
// first line moves down into the second.
TEST(EditorTyping, WordInsertedAtTheStartOfATypedParagraph) {
    const Pressed r = press({}, words(1, 19) + "w20 w21 w22.<Enter><Home>new ");
    EXPECT_EQ(textOf(r.model),
              (std::vector<std::string>{"new " + words(1, 18), "w19 w20 w21 w22.#", ""}));
    EXPECT_EQ(r.model.currentLine(), 1);
    EXPECT_EQ(r.model.column(), 5);
}

TEST(EditorEnter, BothModesOnStoredAndOpenLines) {
    expectCases({
        {"insert splits a stored line at the cursor",
         {"hello world#", "x"},
         repeat("<Right>", 6) + "<Enter>",
         {"hello #", "world#", "x"},
         2,
         1},
        {"insert on column 1 puts an empty paragraph before the line",
         {"abc#", "x"},
         "<Enter>",
         {"#", "abc#", "x"},
         2,
         1},
        {"overwrite only moves to the next line",
         {"abc#", "x"},
         "<Ins><Enter>",
         {"abc#", "x"},
         2,
         1},
        {"insert on the open line stores the text before the cursor",
         {"hello world"},
         repeat("<Right>", 6) + "<Enter>",
         {"hello #", "world"},
         2,
         1},
        {"overwrite on the open line stores all of it",
         {"hello world"},
         "<Ins>" + repeat("<Right>", 6) + "<Enter>",
         {"hello world#", ""},
         2,
         1},
        {"an empty open line becomes an empty paragraph", {}, "<Enter>", {"#", ""}, 2, 1},
    });
}

}  // namespace
}  // namespace dietrix::editor::test
