// The editor as a program of the suite: started with tier 3, it hands back to the diet program
// with the comment lines committed and the request code unchanged, and finds them again later.
#include <gtest/gtest.h>

#include <memory>

#include "common/headless.h"
#include "common/runner.h"
#include "editor/comments_editor.h"
#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

// Stands in for the diet program: records what it finds and re-enters the editor `visits` times.
struct DietStandIn {
    int visits = 0;
    std::vector<int> requestCodes;
    std::vector<std::vector<std::string>> comments;

    std::string run(Session& s) {
        requestCodes.push_back(s.area.tier3 ? s.area.tier3->requestCode : -1);
        std::vector<std::string> lines;
        const ReportComments& c = s.area.tier3->comments;
        for (int i = 1; i <= c.count; ++i) lines.push_back(shown(c.lines[i]));
        comments.push_back(lines);
        return visits-- > 0 ? "dqwp" : "";
    }
};

struct EditorRun {
    DietStandIn diet;
    int beeps = 0;
    Screen screen;
};

EditorRun runEditor(const std::string& keys, const std::vector<std::string>& lines,
                    int visits = 0) {
    EditorRun r;
    r.diet.visits = visits;
    ProgramRegistry registry;
    registry.add({"dqwp", 3, editor::runCommentsEditor});
    registry.add({"dqprog", 3, [&r](Session& s) { return r.diet.run(s); }});
    HeadlessTerminal terminal(parseKeyScript(keys), nullptr, false);
    Session session(terminal, Options{}, registry);
    session.area.tier3 = std::make_unique<WorkingState>();
    session.area.tier3->requestCode = 9;
    session.area.tier3->comments = commentsOf(lines);
    try {
        runPrograms(session, "dqwp");
    } catch (const ScriptEnded&) {
    }
    r.beeps = terminal.beeps();
    r.screen = session.ui.screen;
    return r;
}

TEST(CommentsEditorHandOver, EscWithNothingTypedLeavesTheLinesAsTheyWere) {
    const EditorRun empty = runEditor("<Esc>", {});
    ASSERT_EQ(empty.diet.comments.size(), 1u);
    EXPECT_TRUE(empty.diet.comments[0].empty());
    EXPECT_EQ(empty.diet.requestCodes[0], 9);

    const std::vector<std::string> three = {"one#", "two#", "three"};
    const EditorRun same = runEditor("<Esc>", three);
    ASSERT_EQ(same.diet.comments.size(), 1u);
    EXPECT_EQ(same.diet.comments[0], three);
}

TEST(CommentsEditorHandOver, TextSurvivesALaterVisit) {
    const EditorRun r = runEditor("First paragraph.<Enter>Second<Esc><End> one.<Esc>", {}, 1);
    ASSERT_EQ(r.diet.comments.size(), 2u);
    EXPECT_EQ(r.diet.comments[0], (std::vector<std::string>{"First paragraph.#", "Second"}));
    EXPECT_EQ(r.diet.comments[1], (std::vector<std::string>{"First paragraph.#", "Second one."}));
    EXPECT_EQ(r.diet.requestCodes, (std::vector<int>{9, 9}));
}

TEST(CommentsEditorHandOver, NoKeyButEscLeaves) {
    const EditorRun r = runEditor("<F10><Enter><Bksp><Ctrl+C><#3>", {});
    EXPECT_TRUE(r.diet.comments.empty());
    EXPECT_EQ(r.beeps, 1);
}

}  // namespace
}  // namespace dietrix::editor::test
