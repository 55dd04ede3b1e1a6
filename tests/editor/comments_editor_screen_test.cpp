// The editor's screen, run headless from a prepared common area: frames, title, help line,
// status row, the text window, beeps and the limit message.
#include <gtest/gtest.h>

#include <memory>

#include "editor/comments_editor.h"
#include "tests/editor/model_harness.h"
#include "tests/support/headless_run.h"

namespace dietrix::editor::test {
namespace {

using dietrix::test::cells;
using dietrix::test::runKeys;
using dietrix::test::RunSpec;

constexpr uint8_t kNormal = 0x17;  // white on blue
constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;

RunSpec editorWith(std::vector<std::string> lines, std::string title = "Text Editor") {
    RunSpec setup;
    setup.first = "dqwp";
    setup.prepare = [lines = std::move(lines), title = std::move(title)](Session& s) {
        s.area.tier1.colours = Colours{7, 1};
        s.area.tier3 = std::make_unique<WorkingState>();
        s.area.tier3->requestCode = 9;
        s.area.tier3->comments = commentsOf(lines);
        s.area.tier3->comments.editorTitle = title;
    };
    return setup;
}

std::string attrsOf(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len; ++c) out.push_back(static_cast<char>(s.attrAt(row, c)));
    return out;
}

TEST(CommentsEditorScreen, LayoutOfAnEmptyStart) {
    const auto r = runKeys("", editorWith({}));
    const Screen& s = r.screen;
    const std::string across(78, '\xCD');
    EXPECT_EQ(cells(s, 1, 1, 80), "\xC9" + across + "\xBB");
    EXPECT_EQ(cells(s, 3, 1, 80), "\xC8" + across + "\xBC");
    EXPECT_EQ(cells(s, 22, 1, 80), "\xC9" + across + "\xBB");
    EXPECT_EQ(cells(s, 24, 1, 80), "\xC8" + across + "\xBC");
    EXPECT_EQ(cells(s, 2, 1, 1), "\xBA");
    EXPECT_EQ(cells(s, 2, 80, 1), "\xBA");
    EXPECT_EQ(cells(s, 2, 34, 13), " Text Editor ");  // column 40 - 11 / 2 rounded down
    EXPECT_EQ(attrsOf(s, 2, 35, 11), std::string(11, static_cast<char>(kBright)));
    EXPECT_EQ(s.attrAt(1, 1), kNormal);

    EXPECT_EQ(cells(s, 23, 1, 80), "\xBA" + std::string(kHelpLine) + " \xBA");
    EXPECT_EQ(attrsOf(s, 23, 2, 77), std::string(77, static_cast<char>(kBright)));

    EXPECT_EQ(cells(s, 25, 1, 80),
              "        Line:   1      Column:  1      Total lines:   1      Insert             ");
    EXPECT_EQ(attrsOf(s, 25, 1, 80), std::string(80, static_cast<char>(kReverse)));

    for (int row = 4; row <= 21; ++row)
        EXPECT_EQ(cells(s, row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(s.attrAt(5, 1), kNormal);
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_EQ(s.cursorCol, 1);
    EXPECT_TRUE(s.cursorVisible);
    EXPECT_EQ(r.beeps, 0);
}

TEST(CommentsEditorScreen, TitleFromTheCommonArea) {
    const auto r = runKeys("", editorWith({}, "Report Comments"));
    EXPECT_EQ(cells(r.screen, 2, 32, 17), " Report Comments ");
}

TEST(CommentsEditorScreen, StoredLinesAndTheOpenLine) {
    const auto r = runKeys("", editorWith({"one#", "two#", "three"}));
    EXPECT_EQ(cells(r.screen, 5, 1, 5), "one\xFF ");
    EXPECT_EQ(cells(r.screen, 6, 1, 5), "two\xFF ");
    EXPECT_EQ(cells(r.screen, 7, 1, 6), "three ");
    EXPECT_EQ(cells(r.screen, 25, 53, 3), "  3");
}

TEST(CommentsEditorScreen, TypingShowsAndTheStatusFollows) {
    const auto r = runKeys("hello<Left><Ins>", editorWith({}));
    EXPECT_EQ(cells(r.screen, 5, 1, 6), "hello ");
    EXPECT_EQ(cells(r.screen, 25, 15, 3), "  1");
    EXPECT_EQ(cells(r.screen, 25, 32, 2), " 5");
    EXPECT_EQ(cells(r.screen, 25, 62, 10), "Overwrite ");
    EXPECT_EQ(r.screen.cursorRow, 5);
    EXPECT_EQ(r.screen.cursorCol, 5);

    const auto back = runKeys("<Ins><Ins>", editorWith({}));
    EXPECT_EQ(cells(back.screen, 25, 62, 10), "Insert    ");
}

TEST(CommentsEditorScreen, WrappedWordMovesToTheNextRow) {
    const auto r = runKeys(std::string(70, 'a') + " bcdefgh", editorWith({}));
    EXPECT_EQ(cells(r.screen, 5, 1, 80), std::string(70, 'a') + std::string(10, ' '));
    EXPECT_EQ(cells(r.screen, 6, 1, 8), "bcdefgh ");
    EXPECT_EQ(cells(r.screen, 25, 15, 3), "  2");
    EXPECT_EQ(cells(r.screen, 25, 32, 2), " 8");
    EXPECT_EQ(cells(r.screen, 25, 53, 3), "  2");
    EXPECT_EQ(r.screen.cursorRow, 6);
    EXPECT_EQ(r.screen.cursorCol, 8);
}

TEST(CommentsEditorScreen, EndShowsTheLastWindow) {
    const auto r = runKeys("<End>", editorWith(numberedLines(30)));
    EXPECT_EQ(cells(r.screen, 5, 1, 9), "line 14\xFF ");
    EXPECT_EQ(cells(r.screen, 21, 1, 9), "line 30\xFF ");
    EXPECT_EQ(cells(r.screen, 25, 15, 3), " 30");
    EXPECT_EQ(cells(r.screen, 25, 32, 2), " 9");
    EXPECT_EQ(cells(r.screen, 25, 53, 3), " 30");
    EXPECT_EQ(r.screen.cursorRow, 21);
    EXPECT_EQ(r.screen.cursorCol, 9);
}

TEST(CommentsEditorScreen, RowsBelowTheTextAreBlankedAfterARemoval) {
    const auto r = runKeys("<Down><Ctrl+Y>", editorWith({"one#", "two#", "three"}));
    EXPECT_EQ(cells(r.screen, 6, 1, 6), "three ");
    EXPECT_EQ(cells(r.screen, 7, 1, 78), std::string(78, ' '));
}

TEST(CommentsEditorScreen, UnassignedKeysBeep) {
    const auto r = runKeys("<F10>a<F2><Tab>", editorWith({}));
    EXPECT_EQ(r.beeps, 3);
    EXPECT_EQ(cells(r.screen, 5, 1, 2), "a ");
}

TEST(CommentsEditorScreen, LimitMessageWaitsForAKeyAndRestoresTheScreen) {
    const auto shown = runKeys("x", editorWith(numberedLines(99)));
    EXPECT_EQ(
        cells(shown.screen, 11, 1, 80),
        std::string(19, ' ') + "Comments space limitation reached, please" + std::string(20, ' '));
    EXPECT_EQ(cells(shown.screen, 13, 26, 26), "press <Enter> to continue.");
    EXPECT_EQ(cells(shown.screen, 1, 1, 80), std::string(80, ' '));

    const auto back = runKeys("x<Enter>", editorWith(numberedLines(99)));
    EXPECT_EQ(cells(back.screen, 5, 1, 8), "line 1\xFF ");
    EXPECT_EQ(cells(back.screen, 25, 53, 3), " 99");
    EXPECT_EQ(back.screen.cursorRow, 5);
    EXPECT_EQ(back.screen.cursorCol, 1);
    EXPECT_TRUE(back.screen.cursorVisible);
}

}  // namespace
}  // namespace dietrix::editor::test
