// The least output between two screens, in the escape sequences of xterm-256color.
#include "bench/output_cost.h"

#include <gtest/gtest.h>

namespace dietrix::bench {
namespace {

class OutputCostTest : public ::testing::Test {
  protected:
    OutputCostTest() : cost_(loadTerminalStrings("xterm-256color")) {
        blank_.fill(' ', 7);
        blank_.cursorVisible = false;
    }
    // A terminal that shows `s` with the cursor at row 1, column 1 and the normal colours.
    TerminalState showing(const Screen& s) {
        TerminalState st;
        st.screen = s;
        st.known = true;
        st.row = st.col = 1;
        st.look = CellLook{};
        return st;
    }
    OutputCost cost_;
    Screen blank_;
};

TEST_F(OutputCostTest, NothingChangedCostsNothing) {
    TerminalState st = showing(blank_);
    EXPECT_EQ(cost_.transition(st, blank_, 0), 0);
}

TEST_F(OutputCostTest, OneCellIsACursorMoveAndItsGlyph) {
    struct Case {
        uint8_t c, attr;
        int row, col;
        long bytes;
    } cases[] = {
        {'A', 7, 1, 1, 1},                   // the cursor is there already
        {'A', 7, 1, 5, 4 + 1},               // \E[4C A
        {'A', 7, 10, 40, 8 + 1},             // \E[10;40H A
        {0xCD, 7, 10, 40, 8 + 3},            // a box line is three bytes of UTF-8
        {'A', 0x1F, 10, 40, 8 + 5 + 5 + 1},  // bright white (\E[97m) on blue (\E[44m)
    };
    for (const Case& c : cases) {
        Screen next = blank_;
        next.putChar(c.c, c.row, c.col, c.attr);
        TerminalState st = showing(blank_);
        EXPECT_EQ(cost_.transition(st, next, 0), c.bytes) << c.row << "," << c.col;
    }
}

TEST_F(OutputCostTest, ARowOfBlanksToItsEndIsErasedAndARunIsRepeated) {
    Screen full = blank_;
    for (int c = 1; c <= kCols; ++c) full.putChar('x', 3, c, 7);
    TerminalState st = showing(full);
    Screen cleared = full;
    for (int c = 41; c <= kCols; ++c) cleared.putChar(' ', 3, c, 7);
    EXPECT_EQ(cost_.transition(st, cleared, 0), 7 + 3);  // \E[3;41H \E[K

    TerminalStrings noRepeat = loadTerminalStrings("xterm-256color");
    noRepeat.hasRep = false;
    const OutputCost plain(noRepeat);
    TerminalState a = showing(blank_), b = showing(blank_);
    EXPECT_EQ(plain.transition(a, full, 0), 4 + 80);     // \E[3d (same column) and 80 characters
    EXPECT_EQ(cost_.transition(b, full, 0), 4 + 1 + 5);  // \E[3d x \E[79b
}

TEST_F(OutputCostTest, CursorAndBells) {
    Screen next = blank_;
    next.cursorVisible = true;
    next.cursorRow = 12;
    next.cursorCol = 30;
    TerminalState st = showing(blank_);
    // \E[12;30H, cnorm \E[?12l\E[?25h, two bells
    EXPECT_EQ(cost_.transition(st, next, 2), 8 + 12 + 2);
    EXPECT_EQ(st.beeps, 2);
    EXPECT_EQ(cost_.transition(st, next, 2), 0);
}

TEST_F(OutputCostTest, AScreenFullOfChangesIsClearedFirst) {
    Screen busy = blank_;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c)
            busy.putChar(static_cast<uint8_t>('a' + (r + c) % 26), r, c, 7);
    }
    Screen sparse = blank_;
    sparse.printAt("HELLO", 12, 38, 7);
    TerminalState st = showing(busy);
    // A clear (\E[H\E[2J) and the word beat erasing 25 rows one by one.
    EXPECT_EQ(cost_.transition(st, sparse, 0), 7 + 8 + 5);
}

}  // namespace
}  // namespace dietrix::bench
