// F9 of the comments editor: texts of texts/ turned into comment lines (UTF-8 or code page 437,
// wrapped to the editor's width), inserted at the cursor line only when they fit, and the screens
// around it.
#include "editor/comment_texts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/editor/model_harness.h"
#include "tests/support/headless_run.h"

namespace dietrix::editor::test {
namespace {

using dietrix::test::cells;
using dietrix::test::rowText;
using dietrix::test::runKeys;
using dietrix::test::RunSpec;

std::vector<std::string> shownAll(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(shown(l));
    return out;
}

TEST(CommentTexts, LinesOfAText) {
    const std::string longPara = words(1, 25);  // 100 characters: wraps once
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"One.\nTwo.\n", {"One.#", "Two.#"}},
        {"One.\r\nTwo.", {"One.#", "Two.#"}},  // CRLF, no last line end
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9 \xC2\xBD",
         {"caf\x82 \xAB#"}},                  // UTF-8 with a byte order mark
        {"caf\x82 \xAB", {"caf\x82 \xAB#"}},  // not UTF-8: code page 437
        {"a\tb\x01\xFF", {"a b#"}},           // tabs and controls are blanks
        {"A.\n\nB.", {"A.#", "#", "B.#"}},    // a blank line stays
        {longPara, {words(1, 19), words(20, 25).substr(0, 23) + "#"}},
        {std::string(80, 'x'), {std::string(77, 'x'), "xxx#"}},  // a long word breaks at 77
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(shownAll(commentLinesOf(c.bytes)), c.lines);
    }
}

TEST(CommentTexts, InsertedAtTheCursorLineWhenTheyFit) {
    Pressed r = press({"first#", "second#", "third"}, "<Down>");
    ASSERT_TRUE(r.model.insertLines({marked("new 1#"), marked("new 2#")}));
    EXPECT_EQ(shownAll(r.model.text().stored),
              (std::vector<std::string>{"first#", "new 1#", "new 2#", "second#"}));
    EXPECT_EQ(shown(r.model.text().open), "third");
    EXPECT_EQ(r.model.currentLine(), 2);
    EXPECT_EQ(r.model.column(), 1);

    // On the open line the text goes before it.
    Pressed open = press({"first#", "typing"}, "<End>");
    ASSERT_TRUE(open.model.insertLines({marked("new#")}));
    EXPECT_EQ(shownAll(open.model.text().stored), (std::vector<std::string>{"first#", "new#"}));
    EXPECT_EQ(shown(open.model.text().open), "typing");

    // 95 stored lines and the open line: room for 4 more, not 5.
    const std::vector<std::string> five(5, marked("x#"));
    Pressed full = press(numberedLines(96), "");
    EXPECT_EQ(full.model.roomForLines(), 4);
    EXPECT_FALSE(full.model.insertLines(five));
    EXPECT_EQ(full.model.count(), 95);
    EXPECT_TRUE(full.model.insertLines({five.begin(), five.begin() + 4}));
    EXPECT_EQ(full.model.count(), 99);
}

// The editor of the suite on a data directory with texts/.
struct TextsDir {
    dietrix::test::TempDataDir dir;
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(dir.path() / "texts");
        std::ofstream(dir.path() / "texts" / name, std::ios::binary) << bytes;
    }
    RunSpec editorWith(std::vector<std::string> lines) const {
        RunSpec setup(dir.path());
        setup.first = "dqwp";
        setup.prepare = [lines = std::move(lines)](Session& s) {
            s.area.tier3 = std::make_unique<WorkingState>();
            s.area.tier3->requestCode = 9;
            s.area.tier3->comments = commentsOf(lines);
        };
        return setup;
    }
};

TEST(CommentTexts, F9ListsTheTextsAndReadsTheChosenOne) {
    TextsDir d;
    std::filesystem::remove_all(d.dir.path() / "texts");  // the demo's own texts
    const auto none = runKeys("<F9>", d.editorWith({}));
    EXPECT_NE(rowText(none.screen, 11).find("There are no texts in the folder texts/"),
              std::string::npos);

    d.write("b-second.txt", "Second text.\n");
    d.write("a-first.txt", "First text, line one.\nLine two.\n");
    d.write(".hidden", "not listed");
    const auto list = runKeys("<F9>", d.editorWith({"kept#"}));
    EXPECT_EQ(cells(list.screen, 8, 21, 13), " a-first.txt ");
    EXPECT_EQ(list.screen.attrAt(8, 22), kReverseAttribute);
    EXPECT_EQ(cells(list.screen, 9, 21, 14), " b-second.txt ");
    EXPECT_EQ(cells(list.screen, 10, 21, 10), std::string(10, ' '));

    const auto read = runKeys("<F9><Down><Enter>", d.editorWith({"kept#"}));
    EXPECT_EQ(cells(read.screen, 5, 1, 14), "Second text.\xFF ");
    EXPECT_EQ(cells(read.screen, 6, 1, 6), "kept\xFF ");
    EXPECT_EQ(read.beeps, 0);
    const auto back = runKeys("<F9><Esc>", d.editorWith({"kept#"}));
    EXPECT_EQ(cells(back.screen, 5, 1, 6), "kept\xFF ");
    EXPECT_EQ(cells(back.screen, 6, 1, 20), std::string(20, ' '));
}

TEST(CommentTexts, ATextThatDoesNotFitIsNotReadIn) {
    TextsDir d;
    std::filesystem::remove_all(d.dir.path() / "texts");
    std::string many;
    for (int k = 1; k <= 10; ++k) many += "Line " + std::to_string(k) + ".\n";
    d.write("long.txt", many);
    const auto refused = runKeys("<F9><Enter>", d.editorWith(numberedLines(91)));
    EXPECT_NE(rowText(refused.screen, 11)
                  .find("long.txt takes 10 lines; the comments have room "
                        "for 9."),
              std::string::npos)
        << rowText(refused.screen, 11);
    const auto after = runKeys("<F9><Enter><Enter><End>", d.editorWith(numberedLines(91)));
    EXPECT_EQ(cells(after.screen, 25, 53, 3), " 91");  // total lines unchanged
    const auto fits = runKeys("<F9><Enter><End>", d.editorWith(numberedLines(90)));
    EXPECT_EQ(cells(fits.screen, 25, 53, 3), "100");  // 99 stored and the open line
}

// The texts shipped with the demo data read in whole.
TEST(CommentTexts, ShippedTextsRead) {
    const auto files = listCommentTexts(dietrix::test::demoDir());
    ASSERT_GE(files.size(), 2u);
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        const std::vector<std::string> lines = readCommentText(f);
        EXPECT_GE(lines.size(), 3u);
        EXPECT_LE(lines.size(), 30u);
        for (const std::string& l : lines) {
            EXPECT_LE(l.size(), 78u);
            EXPECT_EQ(l.find('?'), std::string::npos) << l;  // every character has its glyph
        }
    }
}

}  // namespace
}  // namespace dietrix::editor::test
