// The editor reached the way a counsellor reaches it: from the program selection menu into the
// diet program, its expanded menu, letter R; Esc hands back and the comments stay for the run.
#include <gtest/gtest.h>

#include "editor/comments_editor.h"
#include "tests/support/headless_run.h"

namespace dietrix::editor::test {
namespace {

using dietrix::test::cells;
using dietrix::test::runKeys;

// Launcher "1", the diet program's expanded menu (Enter), its letter R.
const std::string kIntoEditor = "1<Enter>R";

TEST(CommentsEditorSuite, OpensFromTheDietProgramWithItsTitle) {
    const auto r = runKeys(kIntoEditor);
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(cells(r.screen, 2, 35, 11), "Text Editor");
    EXPECT_EQ(cells(r.screen, 23, 2, 77), kHelpLine);
    EXPECT_EQ(cells(r.screen, 25, 40, 16), "Total lines:   1");
}

TEST(CommentsEditorSuite, CommentsSurviveTheHandBackAndComeBackInTheEditor) {
    const auto r = runKeys(kIntoEditor + "Hello counsellor.<Enter>Second line<Esc>R<End>!");
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(cells(r.screen, 5, 1, 18), "Hello counsellor.\xFF");
    EXPECT_EQ(cells(r.screen, 6, 1, 13), "Second line! ");
    EXPECT_EQ(cells(r.screen, 25, 9, 47), "Line:   2      Column: 13      Total lines:   2");
    EXPECT_EQ(r.screen.cursorRow, 6);
    EXPECT_EQ(r.screen.cursorCol, 13);
}

TEST(CommentsEditorSuite, EscBackToTheDietProgram) {
    const auto r = runKeys(kIntoEditor + "Hello<Esc>");
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_NE(cells(r.screen, 23, 2, 77), kHelpLine);  // the editor's screen is gone
}

TEST(CommentsEditorSuite, TheLauncherStartsTheDietProgramWithoutComments) {
    const auto r = runKeys(kIntoEditor + "Hello<Esc><Esc>" + kIntoEditor);
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(cells(r.screen, 5, 1, 78), std::string(78, ' '));
    EXPECT_EQ(cells(r.screen, 25, 40, 16), "Total lines:   1");
}

}  // namespace
}  // namespace dietrix::editor::test
