// The graphic analysis and its meal menu on a real terminal: inside tmux at 80 x 25 the pane must
// show what the headless dump shows for the same keys. tmux reports no Ctrl presses, so Ctrl is
// given the two ways such a terminal has: as a chord (C-b) and with the F12 latch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

const std::string kDietrix = std::string(DIETRIX_BUILD_DIR) + "/dietrix";

std::string suiteCommand(const std::string& dataDir) {
    return "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=" + paneTerminalType() + " " +
           shellQuote(kDietrix) + " --data " + shellQuote(dataDir) +
           " --today 10-01-1990; exec sleep 60";
}

// A breakfast food and a lunch food of the demo data, then main menu [4].
const std::vector<std::string> kToAnalysis = {"1", "2",     "2",     "1",      "0", "4",
                                              "B", "Enter", "Enter", "2",      "7", "8",
                                              "L", "Enter", "Enter", "Escape", "4"};
const std::string kToAnalysisScript = "122104B<Enter><Enter>278L<Enter><Enter><Esc>4";

struct KeyCase {
    const char* name;
    std::vector<std::string> tmuxKeys;
    std::string script;
};

const KeyCase kCases[] = {
    {"graphic analysis", {}, ""},
    {"display modes and the missing-count column", {"Enter", "Enter", "U"}, "<Enter><Enter>U"},
    {"scrolled", {"Down", "Down", "PPage", "NPage"}, "<Down><Down><PgUp><PgDn>"},
    {"components chart", {"C"}, "C"},
    {"energy distribution", {"B"}, "B"},
    {"breakfast by the Ctrl chord", {"C-b"}, "<Ctrl+B>"},
    {"meal menu latched with F12", {"F12"}, "<CtrlDown>"},
    {"lunch while latched", {"F12", "l"}, "<CtrlDown><Ctrl+L>"},
    {"lunch, latch released", {"F12", "l", "F12"}, "<CtrlDown><Ctrl+L><CtrlUp>"},
    {"back to all foods", {"C-b", "F12", "Escape", "F12"}, "<Ctrl+B><CtrlDown><Esc><CtrlUp>"},
};

TEST(AnalysisInTmux, PaneShowsWhatTheHeadlessDumpShows) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    TempDataDir data;
    for (const KeyCase& k : kCases) {
        SCOPED_TRACE(k.name);
        Dump want = headlessDump(data.path().string(), kToAnalysisScript + k.script);
        TmuxPane pane(suiteCommand(data.path().string()));
        ASSERT_TRUE(eventually([&] {
            return pane.joined().find("Program Selection Menu") != std::string::npos;
        })) << pane.joined();
        for (const std::string& key : kToAnalysis) pane.sendKeys({key});
        for (const std::string& key : k.tmuxKeys) pane.sendKeys({key});
        EXPECT_EQ(differencesEventually(pane, want), "") << pane.joined();
    }
}

}  // namespace
}  // namespace dietrix::test
