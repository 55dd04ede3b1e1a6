// The real terminal's output stage, played into a model terminal for the entries of real
// terminal types: every screen of a long varied sequence must show exactly, in the right colours,
// with the cursor at its place and nothing scrolled; small changes must cost few bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>

#include "common/cp437.h"
#include "common/real_terminal_caps.h"
#include "common/real_terminal_output.h"
#include "tests/terminal/vt_model.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace dietrix::test {
namespace {

// The output controls of a terminal type from this machine's terminfo data base.
OutputControls controlsOf(const char* type) {
    TERMINAL* before = ::cur_term;
    int err = 0;
    if (::setupterm(type, STDOUT_FILENO, &err) != OK) {
        ::set_curterm(before);
        ADD_FAILURE() << "no terminfo entry for " << type;
        return {};
    }
    OutputControls c = terminalOutputControls();
    TERMINAL* mine = ::set_curterm(before);
    if (mine != nullptr && mine != before) ::del_curterm(mine);
    return c;
}

struct Case {
    const char* name;
    const char* type;
    bool colours;
    ColourDepth depth;
    bool utf8 = true;
    int rows = kRows, cols = kCols;
    bool lineFeedReturns = false;
    bool withoutXenl = false;  // as a terminal whose last column wraps at once
    bool withoutMsgr = false;  // as a terminal whose cursor must not move with modes on
    bool cgaColours = false;   // colours only through setf and setb, which count blue as 1
};

const Case kCases[] = {
    {"16 colours, back colour erase, ech and rep", "xterm-256color", true, ColourDepth::Sixteen},
    {"16 colours without back colour erase", "tmux-256color", true, ColourDepth::Sixteen},
    {"8 colours, bright as bold", "screen", true, ColourDepth::Eight},
    {"8 colours with back colour erase", "linux", true, ColourDepth::Eight},
    {"no colours, padded strings", "vt100", false, ColourDepth::Mono},
    {"monochrome on a colour terminal", "xterm-256color", true, ColourDepth::Mono},
    {"plain ASCII glyphs", "xterm-256color", true, ColourDepth::Sixteen, false},
    {"a larger terminal", "xterm-256color", true, ColourDepth::Sixteen, true, 30, 100},
    {"line feed returns the carriage", "xterm-256color", true, ColourDepth::Sixteen, true, kRows,
     kCols, true},
    {"the last column wraps at once", "xterm-256color", true, ColourDepth::Sixteen, true, kRows,
     kCols, false, true},
    {"no moves with modes on", "screen", true, ColourDepth::Eight, true, kRows, kCols, false, false,
     true},
    {"colours through setf and setb", "screen", true, ColourDepth::Eight, true, kRows, kCols, false,
     false, false, true},
};

OutputSettings settingsOf(const Case& k) {
    OutputSettings s;
    s.colours = k.colours;
    s.depth = k.depth;
    s.utf8 = k.utf8;
    s.rows = k.rows;
    s.cols = k.cols;
    s.lineFeedReturns = k.lineFeedReturns;
    return s;
}

OutputControls controlsFor(const Case& k) {
    OutputControls c = controlsOf(k.type);
    if (k.withoutXenl) c.xenl = false;
    if (k.withoutMsgr) c.msgr = false;
    if (k.cgaColours) {
        // As such entries give them: the colour numbers turned into ANSI ones.
        const std::string cga =
            "%?%p1%{1}%=%t4%e%p1%{3}%=%t6%e%p1%{4}%=%t1%e%p1%{6}%=%t3%e%p1%d%;m";
        c.setf = "\x1b[3" + cga;
        c.setb = "\x1b[4" + cga;
        c.setaf = c.setab = "";
    }
    return c;
}

VtModel modelFor(const Case& k, const OutputControls& c) {
    return VtModel({k.rows, k.cols, c.bce, c.am, c.xenl, k.lineFeedReturns, c.msgr});
}

// The first differences between the model terminal and the screen, "" when it shows it.
std::string differences(const VtModel& vt, const Screen& s, const Case& k) {
    std::string out;
    int n = 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const VtCell& got = vt.cells[r - 1][c - 1];
            const char32_t g = cellGlyph(s.charAt(r, c), k.utf8);
            const std::string want =
                k.utf8 ? cp437ToUtf8(s.charAt(r, c)) : std::string(1, static_cast<char>(g));
            const CellLook look = cellLook(s.attrAt(r, c), k.depth);
            const int fg = k.colours ? look.fg : -1, bg = k.colours ? look.bg : -1;
            bool ok =
                got.text == (g == U' ' ? " " : want) && got.bg == bg && got.reverse == look.reverse;
            // The foreground and the modes show only on a character.
            if (g != U' ') {
                ok = ok && got.fg == fg && got.bold == look.bold && got.blink == look.blink;
            }
            if (!ok && n++ < 6) {
                out += "row " + std::to_string(r) + " col " + std::to_string(c) + ": shows \"" +
                       got.text + "\" fg " + std::to_string(got.fg) + " bg " +
                       std::to_string(got.bg) + (got.bold ? " bold" : "") +
                       (got.blink ? " blink" : "") + (got.reverse ? " reverse" : "") +
                       ", wants \"" + want + "\" fg " + std::to_string(fg) + " bg " +
                       std::to_string(bg) + (look.bold ? " bold" : "") +
                       (look.blink ? " blink" : "") + (look.reverse ? " reverse" : "") + "\n";
            }
        }
    }
    if (s.cursorVisible &&
        (vt.wrapPending || vt.row != s.cursorRow - 1 || vt.col != s.cursorCol - 1)) {
        out += "cursor at " + std::to_string(vt.row + 1) + " " + std::to_string(vt.col + 1) +
               ", wants " + std::to_string(s.cursorRow) + " " + std::to_string(s.cursorCol) + "\n";
    }
    return out;
}

// Screens like the suite's: a coloured background, boxes, lines of text and a status line, then
// changes of every size (one cell, a word, a row, a window, everything), blinking cells, the
// cursor shown and hidden.
class ScreenMaker {
  public:
    explicit ScreenMaker(unsigned seed) : rng_(seed) {}
    Screen next(Screen s) {
        switch (pick(9)) {
            case 0:
                fresh(s);
                break;
            case 1:
                s.putChar(static_cast<uint8_t>(pick(256)), 1 + pick(kRows), 1 + pick(kCols),
                          static_cast<uint8_t>(pick(256)));
                break;
            case 2:
                text(s, 1 + pick(kRows), 1 + pick(kCols), 1 + pick(12));
                break;
            case 3: {
                const uint8_t a = static_cast<uint8_t>(pick(128));
                const int r = 1 + pick(kRows);
                for (int c = 1; c <= kCols; ++c) s.putChar(' ', r, c, a);
                text(s, r, 1 + pick(40), pick(30));
                break;
            }
            case 4:
                box(s);
                break;
            case 5:
                for (int i = 0; i < 8; ++i) {
                    s.putChar(static_cast<uint8_t>(pick(256)), 1 + pick(kRows), 1 + pick(kCols),
                              static_cast<uint8_t>(0x80 | pick(128)));
                }
                break;
            case 6:
                s.scrollWindow(3, 2, 22, 79, 1 + pick(3), pick(2) == 0,
                               static_cast<uint8_t>(pick(128)));
                break;
            case 7:
                // The bottom right cell and the last column.
                s.putChar(static_cast<uint8_t>('A' + pick(26)), kRows, kCols,
                          static_cast<uint8_t>(pick(256)));
                s.putChar(static_cast<uint8_t>('a' + pick(26)), 1 + pick(kRows), kCols,
                          static_cast<uint8_t>(pick(256)));
                break;
            default:
                break;  // the cursor only
        }
        s.cursorVisible = pick(3) != 0;
        s.cursorRow = 1 + pick(kRows);
        s.cursorCol = 1 + pick(kCols);
        return s;
    }
    void fresh(Screen& s) {
        s.fill(' ', static_cast<uint8_t>(pick(2) ? 0x17 : 0x07));
        box(s);
        for (int i = 0; i < 12; ++i) text(s, 1 + pick(kRows), 1 + pick(kCols), pick(40));
        for (int c = 1; c <= kCols; ++c) s.putChar(' ', kRows, c, 0x70);
        text(s, kRows, 2, 30);
    }

  private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    void text(Screen& s, int r, int c, int len) {
        const uint8_t a = static_cast<uint8_t>(pick(4) == 0 ? pick(256) : 0x1F);
        std::string t;
        for (int i = 0; i < len; ++i) t += static_cast<char>(pick(5) == 0 ? ' ' : 'a' + pick(26));
        if (pick(6) == 0) t += std::string(1 + pick(20), static_cast<char>(pick(256)));
        s.printAt(t, r, c, a);
    }
    void box(Screen& s) {
        const int top = 1 + pick(10), left = 1 + pick(40), bottom = top + 2 + pick(12),
                  right = left + 4 + pick(38);
        const uint8_t a = static_cast<uint8_t>(pick(128));
        for (int r = top; r <= bottom && r <= kRows; ++r) {
            for (int c = left; c <= right && c <= kCols; ++c) {
                const bool edgeRow = r == top || r == bottom, edgeCol = c == left || c == right;
                s.putChar(edgeRow ? (edgeCol ? 218 : 196) : (edgeCol ? 179 : ' '), r, c, a);
            }
        }
    }
    std::mt19937 rng_;
};

TEST(ScreenOutput, EveryScreenShowsExactlyOnEveryKindOfTerminal) {
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        const OutputControls controls = controlsFor(k);
        ASSERT_TRUE(outputCanDrive(controls, settingsOf(k)));
        ScreenOutput out(controls, settingsOf(k));
        VtModel vt = modelFor(k, controls);
        // Nothing known at first: the terminal shows anything, in any colours.
        for (auto& row : vt.cells) {
            for (VtCell& c : row) c = VtCell{"#", 3, 5, true, false, true};
        }
        vt.pen = VtCell{" ", 2, 6, true, true, true};
        ScreenMaker maker(7);
        Screen s;
        maker.fresh(s);
        for (int step = 0; step < 400; ++step) {
            if (step % 97 == 50) {
                out.forget();  // a stop and a continue: the terminal was used by others
                vt.pen = VtCell{" ", 1, 1, false, true, false};
            }
            vt.feed(out.update(s));
            const std::string d = differences(vt, s, k);
            ASSERT_EQ(d, "") << "step " << step;
            s = maker.next(s);
        }
        EXPECT_FALSE(vt.scrolled);
        EXPECT_TRUE(vt.unknown.empty()) << vt.unknown.front();
    }
}

TEST(ScreenOutput, AfterCursesHasClearedTheTerminalOnlyWhatIsNotBlankIsDrawn) {
    const Case& k = kCases[0];
    const OutputControls controls = controlsFor(k);
    ScreenOutput out(controls, settingsOf(k));
    out.assumeCleared();
    VtModel vt = modelFor(k, controls);
    vt.pen.fg = 7;
    vt.pen.bg = 0;
    vt.feed("\x1b[2J");
    Screen s;
    s.fill(' ', 7);
    s.printAt("Menu", 5, 10, 0x1F);
    s.cursorVisible = false;
    const std::string bytes = out.update(s);
    vt.feed(bytes);
    EXPECT_EQ(differences(vt, s, k), "");
    EXPECT_EQ(bytes, "\x1b[5;10H\x1b[97m\x1b[44mMenu");
}

TEST(ScreenOutput, SmallChangesCostFewBytesAndKeepTheColoursInForce) {
    const Case& k = kCases[0];
    const OutputControls controls = controlsFor(k);
    ScreenOutput out(controls, settingsOf(k));
    Screen s;
    s.fill(' ', 0x17);
    s.printAt("Comments", 1, 1, 0x1F);
    s.cursorRow = 5;
    s.cursorCol = 10;
    (void)out.update(s);
    struct Step {
        const char* what;
        int col;
        uint8_t attr;
        int cursorCol;
        const char* bytes;
    };
    const Step steps[] = {
        // Typed at the cursor, in the colours of the screen before: the character alone.
        {"a letter typed", 10, 0x17, 11, "x"},
        {"the next letter", 11, 0x17, 12, "x"},
        // Another colour is set, and stays in force for the next change.
        {"a mark in black on white", 30, 0x70, 12, "\x1b[30G\x1b[30m\x1b[47mx\x1b[12G"},
        {"another mark", 31, 0x70, 12, "\x1b[31Gx\x1b[12G"},
        // A blinking cell is the one change that needs a reset afterwards.
        {"a blinking mark", 40, 0xF0, 12, "\x1b[40G\x1b[5mx\x1b[12G"},
        {"plain again", 41, 0x17, 12, "\x1b[41G\x1b(B\x1b[m\x1b[37m\x1b[44mx\x1b[12G"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        s.putChar('x', 5, st.col, st.attr);
        s.cursorCol = st.cursorCol;
        EXPECT_EQ(out.update(s), st.bytes);
    }
    EXPECT_EQ(out.update(s), "");  // nothing changed, nothing sent
}

TEST(ScreenOutput, HandingBackPutsWhiteOnBlackInForceAndForgetsTheScreen) {
    const Case& k = kCases[0];
    ScreenOutput out(controlsFor(k), settingsOf(k));
    Screen s;
    s.fill(' ', 0x1E);
    (void)out.update(s);
    EXPECT_EQ(out.handBack(24, 0), "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[25;1H");
    // The next update cannot rely on anything the terminal showed.
    const std::string again = out.update(s);
    EXPECT_NE(again.find("\x1b[H\x1b[2J"), std::string::npos) << again;
}

TEST(ScreenOutput, TerminalsItCannotDriveAreLeftToCurses) {
    OutputSettings colours;
    colours.colours = true;
    OutputSettings plain;
    struct Row {
        const char* name;
        OutputControls controls;
        OutputSettings settings;
        bool drives;
    };
    OutputControls pairsOnly = controlsOf("xterm-256color");
    pairsOnly.setaf = pairsOnly.setab = "";
    OutputControls cookies = controlsOf("xterm-256color");
    cookies.xmc = true;
    const Row rows[] = {
        {"xterm-256color", controlsOf("xterm-256color"), colours, true},
        {"the last column scrolls, no way to turn margins off", controlsOf("ansi"), colours, false},
        {"colours through pairs only", pairsOnly, colours, false},
        {"the same without colours", pairsOnly, plain, true},
        {"modes take a cell", cookies, colours, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(outputCanDrive(r.controls, r.settings), r.drives) << r.name;
    }
}

TEST(ScreenOutput, PaddingIsTakenOutOfControlStringsOnly) {
    EXPECT_EQ(withoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
    EXPECT_EQ(withoutPadding("\x1b[m$<2*/>x"), "\x1b[mx");
    EXPECT_EQ(withoutPadding("$<x>$<>"), "$<x>$<>");  // not padding
}

}  // namespace
}  // namespace dietrix::test
