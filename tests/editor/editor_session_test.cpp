// The editor's start and end on the comment lines, the comment line limit and unassigned keys.
#include <gtest/gtest.h>

#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

std::vector<std::string> savedLines(const EditorModel& m) {
    ReportComments c;
    c.lines[5] = "stale";  // whatever was there before is replaced
    m.saveTo(c);
    std::vector<std::string> out;
    for (int i = 1; i <= c.count; ++i) out.push_back(shown(c.lines[i]));
    for (int i = c.count + 1; i <= 100; ++i) EXPECT_EQ(c.lines[i], "") << i;
    return out;
}

TEST(EditorStart, NoLinesGiveAnEmptyOpenLine) {
    const Pressed r = press({}, "");
    EXPECT_EQ(r.model.count(), 0);
    EXPECT_EQ(textOf(r.model), std::vector<std::string>{""});
    EXPECT_EQ(r.model.currentLine(), 1);
    EXPECT_EQ(r.model.column(), 1);

    const Pressed left = press({}, "<Esc>");
    EXPECT_TRUE(left.left);
    EXPECT_TRUE(savedLines(left.model).empty());
}

TEST(EditorStart, TheLastStoredLineIsTakenBackAsTheOpenLine) {
    const std::vector<std::string> three = {"one#", "two#", "three#"};
    const Pressed r = press(three, "");
    EXPECT_EQ(r.model.count(), 2);
    EXPECT_EQ(shown(r.model.text().open), "three#");
    EXPECT_EQ(r.model.currentLine(), 1);
    EXPECT_EQ(r.model.top(), 1);
    EXPECT_TRUE(r.model.insertMode());
    EXPECT_EQ(savedLines(press(three, "<Esc>").model), three);
}

TEST(EditorStart, CountOutsideTheTableIsClamped) {
    ReportComments c = commentsOf(numberedLines(100));
    c.count = 250;
    EXPECT_EQ(EditorModel(c).count(), 99);
    c.count = -4;
    EXPECT_EQ(EditorModel(c).count(), 0);
}

TEST(EditorEsc, CommitsANonEmptyOpenLineOnly) {
    EXPECT_EQ(savedLines(press({"one#"}, "<End>two<Esc>").model),
              (std::vector<std::string>{"one#two"}));
    EXPECT_EQ(savedLines(press({"one#"}, "<End><Enter><Esc>").model),
              (std::vector<std::string>{"one##"}));
    EXPECT_EQ(savedLines(press({"one#", "two"}, "<End><Ctrl+Y><Esc>").model),
              (std::vector<std::string>{"one#"}));
    const Pressed r = press({}, "typed<Enter>more<Esc>");
    EXPECT_TRUE(r.left);
    EXPECT_EQ(savedLines(r.model), (std::vector<std::string>{"typed#", "more"}));
}

TEST(EditorKeys, UnassignedKeysBeepAndChangeNothing) {
    for (const char* key : {"<F1>", "<F10>", "<Tab>", "<Ctrl+J>", "<Ctrl+K>", "<Ctrl+L>",
                            "<#28>", "<#31>", "<#0>"}) {
        SCOPED_TRACE(key);
        const Pressed r = press({"abc"}, std::string("<Right>") + key);
        EXPECT_EQ(r.beeps, 1);
        EXPECT_EQ(textOf(r.model), std::vector<std::string>{"abc"});
        EXPECT_EQ(r.model.column(), 2);
        EXPECT_FALSE(r.left);
    }
}

// With 98 stored lines (more than the limit of 100 less 3) typing and Enter show the limit
// message and change nothing; the cursor keys, Backspace, Del, Ctrl-Y and Esc still work.
TEST(EditorLimit, NinetyEightLinesRefuseTyping) {
    const std::vector<std::string> lines = numberedLines(99);  // 98 stored after the start
    for (const char* key : {"x", "<Enter>", "<Tab>", "<Ctrl+A>"}) {
        SCOPED_TRACE(key);
        const Pressed r = press(lines, std::string("<End>") + key);
        EXPECT_EQ(r.messages, 1);
        EXPECT_EQ(r.beeps, 0);
        EXPECT_EQ(r.model.count(), 98);
        EXPECT_EQ(shown(r.model.text().open), "line 99#");
        EXPECT_EQ(r.model.column(), 9);
    }
    const Pressed r = press(lines, "<End><Bksp><Up><Ctrl+Y><Del><Home><F10>");
    EXPECT_EQ(r.messages, 0);
    EXPECT_EQ(r.beeps, 1);  // F10
    EXPECT_EQ(r.model.count(), 97);
    EXPECT_EQ(shown(r.model.text().open), "ine 99");  // Backspace took the mark, Del the "l"
    EXPECT_EQ(shown(r.model.text().line(1)), "line 1#");

    const Pressed freed = press(lines, "<Up><Ctrl+Y><End>!");
    EXPECT_EQ(freed.messages, 0);
    EXPECT_EQ(shown(freed.model.text().open), "line 99#!");
}

TEST(EditorLimit, TheLineThatReachesTheLimitShowsTheMessage) {
    const Pressed entered = press(numberedLines(98), "<End><Enter>x");
    EXPECT_EQ(entered.model.count(), 98);
    EXPECT_EQ(entered.messages, 2);  // after the Enter, and for the refused x
    EXPECT_EQ(shown(entered.model.text().open), "");

    std::vector<std::string> lines = numberedLines(97);
    lines.push_back(std::string(60, 'a') + " " + std::string(15, 'b'));
    const Pressed wrapped = press(lines, "<End>x");
    EXPECT_EQ(wrapped.model.count(), 98);
    EXPECT_EQ(wrapped.messages, 1);
    EXPECT_EQ(wrapped.model.text().open, std::string(15, 'b') + "x");
}

// An Overwrite wrap of the open line that would reach the limit is taken back: the open line
// keeps all its text and the cursor stays on the character typed.
TEST(EditorLimit, OverwriteWrapOfTheOpenLineIsTakenBack) {
    std::vector<std::string> lines = numberedLines(97);
    const std::string full = std::string(60, 'a') + " " + std::string(15, 'b');
    lines.push_back(full);
    const Pressed r = press(lines, "<End><Ins>x");
    EXPECT_EQ(r.messages, 1);
    EXPECT_EQ(r.model.count(), 97);
    EXPECT_EQ(r.model.text().open, full + "x");
    EXPECT_EQ(r.model.currentLine(), 98);
    EXPECT_EQ(r.model.column(), 77);

    const Pressed again = press(lines, "<End><Ins>xy");
    EXPECT_EQ(again.messages, 2);
    EXPECT_EQ(again.model.text().open, full + "y");
    EXPECT_EQ(again.model.column(), 77);

    // Overwrite Enter stores the full open line without a paragraph mark.
    const Pressed stored = press(lines, "<End><Ins>x<Enter>");
    EXPECT_EQ(stored.model.count(), 98);
    EXPECT_EQ(stored.model.text().line(98), full + "x");
    EXPECT_EQ(stored.model.text().open, "");
}

TEST(EditorLimit, TheTableKeepsItsHundredLines) {
    const Pressed r = press(numberedLines(100), "<Esc>");
    ReportComments c;
    r.model.saveTo(c);
    EXPECT_EQ(c.count, 100);
    EXPECT_EQ(shown(c.lines[100]), "line 100#");
}

}  // namespace
}  // namespace dietrix::editor::test
