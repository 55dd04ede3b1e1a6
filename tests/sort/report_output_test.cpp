// The report output of the listings: many lines in a row leave the screen as writing each of them
// in turn does.
#include "sort/report_output.h"

#include <gtest/gtest.h>

#include <random>

#include "common/headless.h"

namespace dietrix::sort {
namespace {

struct Output {
    Colours colours;
    HeadlessTerminal term{{}, nullptr, false};
    Ui ui{term, colours, false};
    diet::DietState state;
    ReportOutput out{ui, state};
};

// A screen full of characters and attributes that a line written over them would leave behind.
void scribble(Screen& s, std::mt19937& random) {
    for (auto& byte : s.mem) byte = static_cast<uint8_t>('!' + random() % 90);
}

TEST(ReportOutput, ManyLinesLeaveTheScreenAsWritingEachDoes) {
    struct Case {
        int count;
        int startRow;
        int longest;        // lines of 0 to this many characters
        const char* extra;  // put into line 30, if there is one
    };
    const Case cases[] = {
        {0, 1, 80, ""},     {1, 25, 80, ""},   {24, 1, 80, ""},  {25, 1, 80, ""},
        {48, 1, 80, ""},    {49, 1, 80, ""},   {49, 25, 80, ""}, {50, 7, 80, ""},
        {200, 13, 80, ""},  {2025, 1, 76, ""}, {200, 1, 81, ""}, {200, 1, 40, "\n"},
        {200, 1, 40, "\r"},
    };
    std::mt19937 random(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " lines from row " << c.startRow
                                          << ", up to " << c.longest << " characters");
        std::vector<std::string> lines;
        for (int k = 0; k < c.count; ++k) {
            std::string t(random() % (c.longest + 1), ' ');
            for (char& ch : t) ch = static_cast<char>('a' + random() % 26);
            if (k == 30) t += c.extra;
            lines.push_back(t);
        }
        Output each, all;
        scribble(each.ui.screen, random);
        all.ui.screen.mem = each.ui.screen.mem;
        for (Output* o : {&each, &all}) {
            o->ui.attr = 0x1E;
            o->ui.screen.cursorRow = c.startRow;
            o->ui.screen.cursorCol = 1;
        }
        for (const std::string& t : lines) each.out.line(t);
        all.out.lines(lines);
        EXPECT_EQ(all.ui.screen.mem, each.ui.screen.mem);
        EXPECT_EQ(all.ui.screen.cursorRow, each.ui.screen.cursorRow);
        EXPECT_EQ(all.ui.screen.cursorCol, each.ui.screen.cursorCol);
    }
}

// Lines made on demand: when they all scroll away but the last 24, only those are made; when one
// may move the cursor, every line is written.
TEST(ReportOutput, LinesMadeOnDemandOnlyWhenTheyStayOnTheScreen) {
    struct Case {
        size_t count;
        bool movesCursor;
        size_t made;
    };
    const Case cases[] = {{2025, false, 24}, {49, false, 24}, {48, false, 48}, {2025, true, 2025}};
    for (const Case& c : cases) {
        Output each, some;
        std::vector<std::string> lines;
        for (size_t k = 0; k < c.count; ++k) lines.push_back("line " + std::to_string(k));
        size_t made = 0;
        some.out.lines(
            c.count,
            [&](size_t k) {
                ++made;
                return lines[k];
            },
            c.movesCursor);
        for (const std::string& t : lines) each.out.line(t);
        EXPECT_EQ(made, c.made) << c.count;
        EXPECT_EQ(some.ui.screen.mem, each.ui.screen.mem) << c.count;
    }
}

}  // namespace
}  // namespace dietrix::sort
