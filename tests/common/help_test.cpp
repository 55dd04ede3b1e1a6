#include "common/help.h"

#include <gtest/gtest.h>

#include "common/headless.h"
#include "common/ui.h"

namespace dietrix {
namespace {

TEST(HelpFile, SectionsCommentsAndBlankLines) {
    const HelpTexts t = parseHelpText(
        "before any section\n"
        "# a comment\n"
        "[menu]\r\n"
        "First line.   \r\n"
        "\n"
        "Second line.\n"
        "[other]\n"
        "# not shown\n"
        "Other.\n"
        "[menu]\n"
        "Given again.\n"
        "[]\n"
        "[unclosed\n");
    ASSERT_EQ(t.sections.size(), 2u);
    // A section given twice keeps the last; "[]" is not a section, nor is "[unclosed".
    EXPECT_EQ(t.sections.at("menu"), (std::vector<std::string>{"Given again.", "[]", "[unclosed"}));
    EXPECT_EQ(t.sections.at("other"), std::vector<std::string>{"Other."});
    EXPECT_TRUE(t.problem.empty());
}

TEST(HelpFile, AMissingFileIsNoProblem) {
    const HelpTexts t = readHelpFile("/nonexistent-dir/help");
    EXPECT_TRUE(t.sections.empty());
    EXPECT_TRUE(t.problem.empty());
}

// A Ui over a scripted keyboard.
struct Rig {
    explicit Rig(const std::string& keys) : term(parseKeyScript(keys), nullptr, false) {
        ui.setColours(7, 1);
        ui.clearScreen();
        ui.printAt("the screen", 5, 10);
        ui.moveCursor(7, 12);
        ui.showCursor(true);
    }
    Colours colours;
    HeadlessTerminal term;
    Ui ui{term, colours, false};
};

TEST(HelpKey, WithoutATopicF1IsAKeyLikeAnyOther) {
    Rig r("<F1>");
    EXPECT_TRUE(r.ui.readKey().isScan(scan::F1));
}

TEST(HelpKey, F1ShowsTheTopicAndTheClosingKeyIsConsumed) {
    Rig r("<F1><Esc>A");
    const Screen before = r.ui.screen;
    const uint8_t attr = r.ui.attr;
    HelpScope help(r.ui, {"t", "Test Screen", {{"A", "Does a"}, {"Esc", "Leaves"}}});
    const Key k = r.ui.readKey();
    EXPECT_TRUE(k.isChar('A'));  // F1 and the Esc that closed the help never arrive
    EXPECT_EQ(r.ui.screen.mem, before.mem);
    EXPECT_EQ(r.ui.screen.cursorRow, 7);
    EXPECT_EQ(r.ui.screen.cursorCol, 12);
    EXPECT_TRUE(r.ui.screen.cursorVisible);
    EXPECT_EQ(r.ui.attr, attr);
    EXPECT_EQ(r.term.beeps(), 0);
}

TEST(HelpKey, TheWindowListsTheKeysOfTheInnermostTopic) {
    Rig r("<F1>");
    HelpScope outer(r.ui, {"outer", "Outer", {{"O", "Outer key"}}});
    {
        HelpScope inner(r.ui, {"inner", "Inner", {{"I", "Inner key"}}});
        EXPECT_THROW(r.ui.readKey(), ScriptEnded);  // waits for the closing key
    }
    const Screen& s = r.ui.screen;
    auto text = [&](int row, int col, int len) {
        std::string t;
        for (int c = col; c < col + len; ++c) t += static_cast<char>(s.charAt(row, c));
        return t;
    };
    EXPECT_NE(std::string(text(2, 1, 80)).find("Help: Inner"), std::string::npos);
    EXPECT_EQ(text(3, 5, 11), "I  Inner ke");
    EXPECT_EQ(s.charAt(2, 3), 0xC9);           // the double frame
    EXPECT_EQ(r.ui.helpTopic()->id, "outer");  // the inner scope has ended
}

TEST(HelpKey, APollingScreenGetsNothingBackAfterTheHelp) {
    Rig r("<F1>xB");
    HelpScope help(r.ui, {"t", "Test", {}});
    EXPECT_FALSE(r.ui.readKeyOrHelp().has_value());
    const std::optional<Key> k = r.ui.readKeyOrHelp();
    ASSERT_TRUE(k.has_value());
    EXPECT_TRUE(k->isChar('B'));
}

TEST(HelpWindow, PurposeWordsWrapAtTheWindowsWidth) {
    Rig r("");
    HelpTexts texts;
    // Two file lines of 75 characters, wider than the window's 73.
    const std::string a =
        "Chooses the program to work in: the diet analysis, the fitness program ab";
    const std::string b =
        "(Trimform) or the food data base program. Every return here starts afresh:";
    texts.sections["t"] = {a, b};
    drawHelpWindow(r.ui, {"t", "Test", {}}, texts);
    auto row = [&](int n) {
        std::string t;
        for (int c = 5; c <= 77; ++c) t += static_cast<char>(r.ui.screen.charAt(n, c));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    // No word is cut: each line ends where a word ends, and the words come in order.
    EXPECT_EQ(row(3), "Chooses the program to work in: the diet analysis, the fitness program");
    EXPECT_EQ(row(4), "ab (Trimform) or the food data base program. Every return here starts");
    EXPECT_EQ(row(5), "afresh:");
    EXPECT_EQ(r.ui.screen.charAt(6, 3), 0xC7);  // the divider under the purpose text
}

}  // namespace
}  // namespace dietrix
