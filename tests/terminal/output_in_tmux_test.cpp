// The suite's own terminal output inside tmux, on the kinds of terminal it draws differently:
// with and without back colour erase, erase and repeat characters, without colours, in
// monochrome; over the help window, after a resize and after a stop. Every cell must show what
// the headless dump shows, and on a colour terminal in colours that were set explicitly: white on
// black must never be left to the terminal's own default colours.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

const std::string kDietrix = std::string(DIETRIX_BUILD_DIR) + "/dietrix";

enum class Then { Nothing, Resize, StopAndContinue };

struct OutputCase {
    const char* name;
    std::string term;
    bool mono;
    std::vector<std::string> tmuxKeys;
    const char* script;
    Then then = Then::Nothing;
};

std::string command(const OutputCase& k, const std::string& dataDir) {
    // Job control, so that a stopped suite comes back with the shell's "fg".
    return "set -m; env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=" + k.term + " " +
           shellQuote(kDietrix) + " --data " + shellQuote(dataDir) + " --today 10-01-1990" +
           (k.mono ? " --mono" : "") + "; fg; exec sleep 60";
}

Dump dumpOf(const OutputCase& k, const std::string& dataDir) {
    std::vector<std::string> argv = {kDietrix, "--data", dataDir,  "--today", "10-01-1990",
                                     "--keys", k.script, "--dump", "-",       "--dump-attrs"};
    if (k.mono) argv.push_back("--mono");
    RunResult r = runProgram(argv);
    EXPECT_EQ(r.status, 0) << k.script;
    return parseDump(r.out);
}

// Cells of the 80 x 25 screen in the terminal's default colours: a background everywhere, a
// foreground on every character.
std::string defaultColoured(const std::vector<std::vector<PaneCell>>& pane) {
    int found = 0;
    std::string first;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            PaneCell cell;
            if (r < static_cast<int>(pane.size()) && c < static_cast<int>(pane[r].size())) {
                cell = pane[r][c];
            }
            if (cell.bg < 0 || (cell.text != " " && cell.fg < 0)) {
                if (found++ == 0) {
                    first = "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1);
                }
            }
        }
    }
    return found == 0 ? "" : std::to_string(found) + " cells, the first at " + first;
}

class OutputInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    }
};

TEST_F(OutputInTmux, EveryKindOfTerminalShowsTheDumpInExplicitColours) {
    const std::string pane = paneTerminalType();
    const std::vector<std::string> food = {"1", "2", "2", "1", "0", "0", "Enter", "Enter"};
    const std::vector<std::string> analysis = {"1", "2",     "2",     "1",     "0",
                                               "0", "Enter", "Enter", "Enter", "4"};
    const OutputCase cases[] = {
        {"help window over the diet menu", pane, false, {"1", "F1"}, "1<F1>"},
        {"the diet menu after the help window", pane, false, {"1", "F1", "Enter"}, "1<F1><Enter>"},
        {"erase and repeat with back colour erase", "xterm-256color", false, analysis,
         "122100<Enter><Enter><Enter>4"},
        {"food entry with back colour erase", "xterm-256color", false, food,
         "122100<Enter><Enter>"},
        {"8 colours, bright as bold", "screen", false, analysis, "122100<Enter><Enter><Enter>4"},
        {"monochrome", pane, true, {"1", "Enter"}, "1<Enter>"},
        {"no colours at all", "vt100", true, {"5", "A", "J", "o"}, "5AJo"},
        // A last column that wraps at once and no way to turn margins off: curses draws.
        {"curses' own output", "ansi", false, food, "122100<Enter><Enter>"},
        {"after a resize", "xterm-256color", false, food, "122100<Enter><Enter>", Then::Resize},
        {"after a stop", "xterm-256color", false, analysis, "122100<Enter><Enter><Enter>4",
         Then::StopAndContinue},
    };
    for (const OutputCase& k : cases) {
        SCOPED_TRACE(std::string(k.name) + ", TERM=" + k.term);
        TempDataDir headlessData, paneData;
        const Dump want = dumpOf(k, headlessData.path().string());
        TmuxPane p(command(k, paneData.path().string()));
        ASSERT_TRUE(eventually([&] {
            return p.joined().find("Program Selection Menu") != std::string::npos;
        })) << p.joined();
        p.sendKeys(k.tmuxKeys);
        if (k.then != Then::Nothing) {
            ASSERT_EQ(differencesEventually(p, want), "");
            if (k.then == Then::Resize) {
                p.resize(70, 20);
                ASSERT_TRUE(eventually([&] {
                    return p.joined().find("Please make the terminal") != std::string::npos;
                }));
                p.resize(80, 25);
            } else {
                pid_t pid = p.child("dietrix");
                ASSERT_GT(pid, 0);
                ASSERT_EQ(::kill(pid, SIGTSTP), 0);  // the shell's "fg" continues it
            }
        }
        EXPECT_EQ(differencesEventually(p, want), "");
        if (k.term != "vt100") {
            EXPECT_EQ(defaultColoured(p.cells()), "");
        }
    }
}

}  // namespace
}  // namespace dietrix::test
