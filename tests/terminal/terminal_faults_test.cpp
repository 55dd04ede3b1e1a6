// Terminal faults inside every program of the suite, not only at the selection menu: SIGINT,
// SIGTERM and SIGHUP leave the shell's terminal in its usual modes with the cursor shown, the
// normal screen back and the colours reset; a resize below 80 x 25 and back redraws exactly.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

const std::string kDietrix = std::string(DIETRIX_BUILD_DIR) + "/dietrix";

std::string suiteCommand(const std::string& dataDir) {
    return "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=" + paneTerminalType() + " " +
           shellQuote(kDietrix) + " --data " + shellQuote(dataDir) + " --today 10-01-1990" +
           "; echo \"exit=$?\"; printf 'modes:'; stty -a | tr ' ;' '\\n\\n' | "
           "grep -xE -- '-?(echo|icanon)' | tr '\\n' ' '; echo ':end'; exec sleep 60";
}

bool shows(TmuxPane& pane, const std::string& text) {
    return pane.joined().find(text) != std::string::npos;
}

// How to reach a program from the selection menu: keys sent one step at a time, each step
// waiting for a text of the screen it leads to.
struct Step {
    std::vector<std::string> keys;
    const char* shows;
};
struct ProgramCase {
    const char* program;
    std::vector<Step> steps;
    const char* script;  // the same keys for the headless dump
};

const ProgramCase kPrograms[] = {
    {"dqprog", {{{"1"}, "Dietrix Diet Analysis"}}, "1"},
    {"dqprog2", {{{"1"}, "Dietrix Diet Analysis"}, {{"6"}, "Sort by Nutrient"}}, "16"},
    {"dqtrim", {{{"5"}, "Trimform Program"}}, "5"},
    {"dqwp",
     {{{"1"}, "Dietrix Diet Analysis"}, {{"Enter"}, "[R]"}, {{"R"}, "Text Editor"}},
     "1<Enter>R"},
};

class TerminalFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    }
    bool reach(TmuxPane& pane, const ProgramCase& c) {
        if (!eventually([&] { return shows(pane, "Program Selection Menu"); })) return false;
        for (const Step& s : c.steps) {
            pane.sendKeys(s.keys);
            if (!eventually([&] { return shows(pane, s.shows); })) return false;
            // A screen may be drawn before its program has finished loading and reads keys.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return true;
    }
    TempDataDir data_;
};

TEST_F(TerminalFaults, FatalSignalsInEveryProgramRestoreTheTerminal) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (const ProgramCase& c : kPrograms) {
        for (int sig : signals) {
            SCOPED_TRACE(std::string(c.program) + " " + strsignal(sig));
            TmuxPane pane(suiteCommand(data_.path().string()));
            ASSERT_TRUE(reach(pane, c)) << pane.joined();
            pid_t pid = pane.child("dietrix");
            ASSERT_GT(pid, 0);
            ASSERT_EQ(::kill(pid, sig), 0);
            ASSERT_TRUE(eventually([&] { return shows(pane, ":end"); })) << pane.joined();
            std::string all = pane.joined();
            EXPECT_NE(all.find("exit=" + std::to_string(128 + sig)), std::string::npos) << all;
            EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos) << all;
            EXPECT_FALSE(pane.alternateScreen());
            EXPECT_TRUE(pane.cursorVisible());
            // What the shell writes afterwards has the terminal's own colours.
            for (const auto& row : pane.cells()) {
                std::string line;
                for (const PaneCell& cell : row) line += cell.text;
                if (line.rfind("exit=", 0) != 0) continue;
                EXPECT_EQ(row[0].fg, -1);
                EXPECT_EQ(row[0].bg, -1);
                EXPECT_FALSE(row[0].bold || row[0].blink || row[0].reverse);
            }
        }
    }
}

TEST_F(TerminalFaults, ResizeInEveryProgramShowsTheSizeMessageThenRedrawsExactly) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.program);
        Dump want = headlessDump(data_.path().string(), c.script);
        TmuxPane pane(suiteCommand(data_.path().string()));
        ASSERT_TRUE(reach(pane, c)) << pane.joined();
        pane.resize(60, 20);
        ASSERT_TRUE(eventually([&] {
            return shows(pane, "Please make the terminal at least 80 x 25");
        })) << pane.joined();
        pane.resize(80, 25);
        EXPECT_EQ(differencesEventually(pane, want), "");
    }
}

}  // namespace
}  // namespace dietrix::test
