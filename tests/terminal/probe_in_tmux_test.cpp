// The real terminal's own behaviour, through a probe program run inside tmux: glyphs of every
// code page 437 character (UTF-8 and plain ASCII), colours of every attribute, the cursor, and
// the keys as tmux sends them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

const std::string kProbe = std::string(DIETRIX_BUILD_DIR) + "/tests/dietrix-terminal-probe";

std::string probeCommand(const std::string& term, const std::string& lang,
                         const std::string& args = "") {
    return "env -u LC_ALL -u LC_CTYPE LANG=" + lang + " TERM=" + term + " " + shellQuote(kProbe) +
           " " + args + "; echo \"exit=$?\"; exec sleep 60";
}

class ProbeInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    }
    static bool started(TmuxPane& pane) {
        return pane.joined().find("last: none count=0") != std::string::npos;
    }
};

// The 256 characters sit on rows 2-5, 64 to a row.
TEST_F(ProbeInTmux, EveryCharacterIsDrawnAsItsGlyphNeverAsAControlCode) {
    struct Case {
        const char* lang;
        bool utf8;
    };
    for (Case c : {Case{"C.UTF-8", true}, Case{"C", false}}) {
        SCOPED_TRACE(c.lang);
        TmuxPane pane(probeCommand(paneTerminalType(), c.lang));
        ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
        auto cells = pane.cells();
        ASSERT_GE(cells.size(), 5u);
        int wrong = 0;
        for (int ch = 0; ch < 256; ++ch) {
            const auto& row = cells[1 + ch / 64];
            size_t col = ch % 64;
            std::string shown = col < row.size() ? row[col].text : " ";
            std::string want = c.utf8 ? cp437ToUtf8(static_cast<uint8_t>(ch))
                                      : std::string(1, cp437ToAscii(static_cast<uint8_t>(ch)));
            if (shown != want && wrong++ < 8) {
                ADD_FAILURE() << "character " << ch << " shows \"" << shown << "\", wants \""
                              << want << "\"";
            }
            if (!c.utf8) {
                EXPECT_TRUE(shown.size() == 1 && shown[0] >= 32 && shown[0] < 127) << ch;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing after the pattern was disturbed: a raw ESC or line feed would have moved text.
        EXPECT_EQ(pane.text()[0], "terminal probe");
        EXPECT_NE(pane.text()[13].find("last: none count=0"), std::string::npos);
    }
}

// The 256 attributes sit on rows 7-10, 64 to a row, each on an "X".
TEST_F(ProbeInTmux, EveryAttributeShowsItsColours) {
    struct Case {
        const char* name;
        std::string term;
        bool mono;
    };
    const Case cases[] = {
        {"16 colours", paneTerminalType(), false},
        {"8 colours, bright as bold", "screen", false},
        {"monochrome", paneTerminalType(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmuxPane pane(probeCommand(c.term, "C.UTF-8", c.mono ? "--mono" : ""));
        ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
        auto cells = pane.cells();
        ASSERT_GE(cells.size(), 10u);
        int wrong = 0;
        for (int a = 0; a < 256; ++a) {
            const auto& row = cells[6 + a / 64];
            size_t col = a % 64;
            ASSERT_LT(col, row.size());
            Colours shown = shownColours(row[col]);
            Colours want = expectedColours(static_cast<uint8_t>(a), c.mono);
            if (!(shown == want) && wrong++ < 8) {
                ADD_FAILURE() << "attribute " << a << ": fg " << shown.fg << " bg " << shown.bg
                              << " blink " << shown.blink << ", wants fg " << want.fg << " bg "
                              << want.bg << " blink " << want.blink;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

struct KeyStep {
    std::vector<std::string> tmuxKeys;
    int keys;                // keys the probe should count for it
    std::string last;        // the probe's "last:" line without the count; "" for no key
    std::string held;        // "held=0" / "held=1" on row 12 afterwards, or ""
    bool ctrlFirst = false;  // Ctrl is seen held before the key is
};

std::string lastLine(TmuxPane& pane) {
    auto t = pane.text();
    return t.size() > 13 ? t[13] : "";
}

int countOf(const std::string& line) {
    std::smatch m;
    static const std::regex re("count=([0-9]+)");
    return std::regex_search(line, m, re) ? std::stoi(m[1]) : -1;
}

TEST_F(ProbeInTmux, KeysArriveWithTheirCodesScanCodesAndCtrlState) {
    const KeyStep steps[] = {
        {{"a"}, 1, "code=97 scan=0 ctrl=0 held=0", ""},
        {{"A"}, 1, "code=65 scan=0 ctrl=0 held=0", ""},
        {{"Space"}, 1, "code=32 scan=0 ctrl=0 held=0", ""},
        {{"<"}, 1, "code=60 scan=0 ctrl=0 held=0", ""},
        {{"é"}, 1, "code=130 scan=0 ctrl=0 held=0", ""},
        {{"½"}, 1, "code=171 scan=0 ctrl=0 held=0", ""},
        {{"Enter"}, 1, "code=13 scan=0 ctrl=0 held=0", ""},
        {{"Tab"}, 1, "code=9 scan=0 ctrl=0 held=0", ""},
        {{"BSpace"}, 1, "code=8 scan=0 ctrl=0 held=0", ""},
        {{"C-h"}, 1, "code=8 scan=0 ctrl=0 held=0", ""},
        // Esc comes at once, without waiting for a key that might follow it.
        {{"Escape"}, 1, "code=27 scan=0 ctrl=0 held=0", ""},
        // Alt+x arrives as ESC x: Esc, then x.
        {{"M-x"}, 2, "code=120 scan=0 ctrl=0 held=0", ""},
        {{"F1"}, 1, "code=0 scan=59 ctrl=0 held=0", ""},
        {{"F2"}, 1, "code=0 scan=60 ctrl=0 held=0", ""},
        {{"F3"}, 1, "code=0 scan=61 ctrl=0 held=0", ""},
        {{"F4"}, 1, "code=0 scan=62 ctrl=0 held=0", ""},
        {{"F5"}, 1, "code=0 scan=63 ctrl=0 held=0", ""},
        {{"F6"}, 1, "code=0 scan=64 ctrl=0 held=0", ""},
        {{"F7"}, 1, "code=0 scan=65 ctrl=0 held=0", ""},
        {{"F8"}, 1, "code=0 scan=66 ctrl=0 held=0", ""},
        {{"F9"}, 1, "code=0 scan=67 ctrl=0 held=0", ""},
        {{"F10"}, 1, "code=0 scan=68 ctrl=0 held=0", ""},
        {{"Home"}, 1, "code=0 scan=71 ctrl=0 held=0", ""},
        {{"Up"}, 1, "code=0 scan=72 ctrl=0 held=0", ""},
        {{"PPage"}, 1, "code=0 scan=73 ctrl=0 held=0", ""},
        {{"Left"}, 1, "code=0 scan=75 ctrl=0 held=0", ""},
        {{"Right"}, 1, "code=0 scan=77 ctrl=0 held=0", ""},
        {{"End"}, 1, "code=0 scan=79 ctrl=0 held=0", ""},
        {{"Down"}, 1, "code=0 scan=80 ctrl=0 held=0", ""},
        {{"NPage"}, 1, "code=0 scan=81 ctrl=0 held=0", ""},
        {{"IC"}, 1, "code=0 scan=82 ctrl=0 held=0", ""},
        {{"DC"}, 1, "code=0 scan=83 ctrl=0 held=0", ""},
        {{"C-Up"}, 1, "code=0 scan=72 ctrl=1 held=1", "", true},
        // Ctrl chords: the control code, with Ctrl held while that key waits, and seen held
        // before the key itself is (a loop that asks for Ctrl first then takes it as Ctrl held).
        {{"C-b"}, 1, "code=2 scan=0 ctrl=1 held=1", "held=0", true},
        {{"C-e"}, 1, "code=5 scan=0 ctrl=1 held=1", "held=0", true},
        // F12 latches Ctrl: then letters are Ctrl chords and Esc is Ctrl+Esc, until F12 again.
        {{"F12"}, 0, "", "held=1"},
        {{"b"}, 1, "code=2 scan=0 ctrl=1 held=1", "held=1"},
        {{"Escape"}, 1, "code=27 scan=0 ctrl=1 held=1", "held=1"},
        {{"F12"}, 0, "", "held=0"},
        {{"b"}, 1, "code=98 scan=0 ctrl=0 held=0", "held=0"},
    };
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("dietrix-keys-" + std::to_string(::getpid()));
    TmuxPane pane(probeCommand(paneTerminalType(), "C.UTF-8", "--log " + shellQuote(log)));
    ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
    int count = 0;
    auto logText = [&] {
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    for (const KeyStep& s : steps) {
        std::string name = s.tmuxKeys.front();
        SCOPED_TRACE(name);
        pane.sendKeys(s.tmuxKeys);
        if (s.keys == 0) {
            ASSERT_TRUE(eventually([&] { return pane.text()[11] == s.held; })) << pane.joined();
            continue;
        }
        count += s.keys;
        ASSERT_TRUE(eventually([&] { return countOf(lastLine(pane)) >= count; })) << lastLine(pane);
        EXPECT_EQ(lastLine(pane), "last: " + s.last + " count=" + std::to_string(count));
        if (s.ctrlFirst) {
            std::string line = "last: " + s.last + " count=" + std::to_string(count) + "\n";
            EXPECT_NE(logText().find("held=1\n" + line), std::string::npos) << logText();
        }
        if (!s.held.empty()) {
            EXPECT_TRUE(eventually([&] { return pane.text()[11] == s.held; }));
        }
        // The probe walks the cursor and shows it on every other key.
        EXPECT_EQ(pane.cursorVisible(), count % 2 == 0);
        if (count % 2 == 0) {
            EXPECT_EQ(pane.cursor(), std::make_pair(16, 1 + count % 10));
        }
    }
    pane.sendKeys({"C-q"});
    EXPECT_TRUE(eventually([&] { return pane.joined().find("exit=0") != std::string::npos; }));
    std::filesystem::remove(log);
}

TEST_F(ProbeInTmux, SuspendHandsTheTerminalOverInItsUsualModesAndResumeRedraws) {
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("dietrix-probe-" + std::to_string(::getpid()));
    std::filesystem::remove(log);
    TmuxPane pane(probeCommand(paneTerminalType(), "C.UTF-8", "--suspend-log " + shellQuote(log)));
    ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
    auto before = pane.text();
    pane.sendKeys({"C-x"});
    ASSERT_TRUE(eventually([&] { return countOf(lastLine(pane)) == 1; })) << pane.joined();
    std::ifstream in(log);
    std::stringstream modes;
    modes << in.rdbuf();
    std::string m = " " + modes.str();
    for (char& ch : m) {
        if (ch == ';' || ch == '\n') ch = ' ';
    }
    EXPECT_NE(m.find(" echo "), std::string::npos) << m;
    EXPECT_NE(m.find(" icanon "), std::string::npos) << m;
    EXPECT_TRUE(pane.alternateScreen());
    auto after = pane.text();
    for (int r = 0; r < 12; ++r) EXPECT_EQ(after[r], before[r]) << "row " << r + 1;
    std::filesystem::remove(log);
}

TEST_F(ProbeInTmux, ExitWithoutTheDestructorStillRestoresTheTerminal) {
    TmuxPane pane(probeCommand(paneTerminalType(), "C.UTF-8"));
    ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
    pane.sendKeys({"C-w"});
    ASSERT_TRUE(eventually([&] { return pane.joined().find("exit=3") != std::string::npos; }))
        << pane.joined();
    EXPECT_FALSE(pane.alternateScreen());
    EXPECT_TRUE(pane.cursorVisible());
    std::string modes = runProgram({"stty", "-a", "-F", pane.format("#{pane_tty}")}).out;
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
}

TEST_F(ProbeInTmux, BeepRingsTheTerminalBell) {
    TmuxPane pane(probeCommand(paneTerminalType(), "C.UTF-8"));
    ASSERT_TRUE(eventually([&] { return started(pane); })) << pane.joined();
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
    pane.sendKeys({"!"});
    ASSERT_TRUE(eventually([&] { return countOf(lastLine(pane)) == 1; }));
    EXPECT_TRUE(eventually([&] { return pane.format("#{window_bell_flag}") == "1"; }));
}

}  // namespace
}  // namespace dietrix::test
