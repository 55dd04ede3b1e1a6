// The suite on a real terminal: run inside tmux at 80 x 25, the pane must show what the headless
// dump shows for the same keys; every way out must leave the terminal as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

const std::string kDietrix = std::string(DIETRIX_BUILD_DIR) + "/dietrix";

// The pane runs the suite and, once it has ended, tells its exit status and the terminal modes.
std::string suiteCommand(const std::string& dataDir, const std::string& lang = "C.UTF-8",
                         const std::string& before = "") {
    return before + "env -u LC_ALL -u LC_CTYPE LANG=" + lang + " TERM=" + paneTerminalType() + " " +
           shellQuote(kDietrix) + " --data " + shellQuote(dataDir) + " --today 10-01-1990" +
           "; echo \"exit=$?\"; printf 'modes:'; stty -a | tr ' ;' '\\n\\n' | "
           "grep -xE -- '-?(echo|icanon)' | tr '\\n' ' '; echo ':end'; exec sleep 60";
}

// The same keys twice: as tmux key names, and as a headless key script.
struct KeyCase {
    const char* name;
    std::vector<std::string> tmuxKeys;
    const char* script;
};

const KeyCase kCases[] = {
    {"launcher at start", {}, ""},
    {"launcher ignores unassigned keys", {"x", "7", "0", "Space"}, "x70 "},
    {"launcher ignores extended keys and Esc",
     {"F1", "F10", "Up", "PPage", "Home", "DC", "Escape", "Enter", "Tab", "BSpace"},
     "<F1><F10><Up><PgUp><Home><Del><Esc><Enter><Tab><Bksp>"},
    {"diet program main menu", {"1"}, "1"},
    {"diet program expanded menu", {"1", "Enter"}, "1<Enter>"},
    {"food entry with a food added",
     {"1", "2", "2", "1", "0", "0", "Enter", "Enter"},
     "122100<Enter><Enter>"},
    {"graphic analysis of the diet",
     {"1", "2", "2", "1", "0", "0", "Enter", "Enter", "Enter", "4"},
     "122100<Enter><Enter><Enter>4"},
    {"graphic analysis in display mode 3",
     {"1", "2", "2", "1", "0", "0", "Enter", "Enter", "Enter", "4", "Enter", "Enter"},
     "122100<Enter><Enter><Enter>4<Enter><Enter>"},
    {"nutrient sort", {"1", "6"}, "16"},
    {"tabular analysis", {"1", "5"}, "15"},
    {"comments editor with text", {"1", "Enter", "R", "H", "e", "l", "l", "o"}, "1<Enter>RHello"},
    {"fitness program main menu", {"5"}, "5"},
    {"fitness client data screen", {"5", "A", "J", "a", "n", "e"}, "5AJane"},
};

// The pane's shell has told the exit status and the modes.
bool finished(TmuxPane& pane) {
    return pane.joined().find(":end") != std::string::npos;
}

bool showsLauncher(TmuxPane& pane) {
    return pane.joined().find("Program Selection Menu") != std::string::npos;
}

class SuiteInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    }
    TempDataDir data_;
};

TEST_F(SuiteInTmux, PaneShowsWhatTheHeadlessDumpShows) {
    for (const KeyCase& k : kCases) {
        SCOPED_TRACE(k.name);
        // Each run on its own copy of the data: a run may write client files.
        TempDataDir headlessData, paneData;
        Dump want = headlessDump(headlessData.path().string(), k.script);
        TmuxPane pane(suiteCommand(paneData.path().string()));
        ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
        pane.sendKeys(k.tmuxKeys);
        EXPECT_EQ(differencesEventually(pane, want), "");
        EXPECT_TRUE(pane.alternateScreen());
        bool visible = want.cursorLine.find(" visible,") != std::string::npos;
        EXPECT_EQ(pane.cursorVisible(), visible) << want.cursorLine;
        if (visible) {
            auto [row, col] = pane.cursor();
            EXPECT_NE(want.cursorLine.find("cursor " + std::to_string(row) + " " +
                                           std::to_string(col) + " "),
                      std::string::npos)
                << want.cursorLine << " pane " << row << " " << col;
        }
    }
}

TEST_F(SuiteInTmux, EndingTheSuiteRestoresTheTerminal) {
    TmuxPane pane(suiteCommand(data_.path().string()));
    ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
    pane.sendKeys({"8"});
    ASSERT_TRUE(eventually([&] { return finished(pane); })) << pane.joined();
    std::string all = pane.joined();
    EXPECT_NE(all.find("exit=0"), std::string::npos) << all;
    EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos) << all;
    EXPECT_FALSE(pane.alternateScreen());
    EXPECT_TRUE(pane.cursorVisible());
}

TEST_F(SuiteInTmux, FatalSignalsRestoreTheTerminalAndKeepTheirExitStatus) {
    // Every signal that can be caught and whose default action ends the process.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM,
                    SIGPROF, SIGXCPU, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(sig));
        TmuxPane pane(suiteCommand(data_.path().string()));
        ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
        pid_t pid = pane.child("dietrix");
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, sig), 0);
        ASSERT_TRUE(eventually([&] { return finished(pane); })) << pane.joined();
        std::string all = pane.joined();
        EXPECT_NE(all.find("exit=" + std::to_string(128 + sig)), std::string::npos) << all;
        EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos) << all;
        EXPECT_EQ(all.find("Program Selection Menu"), std::string::npos) << all;
        EXPECT_FALSE(pane.alternateScreen());
        EXPECT_TRUE(pane.cursorVisible());
    }
}

TEST_F(SuiteInTmux, ASignalIgnoredAtTheStartStaysIgnored) {
    // Started as under nohup: a hang-up neither ends the suite nor takes the terminal from it.
    TmuxPane pane(suiteCommand(data_.path().string(), "C.UTF-8", "trap '' HUP; "));
    ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
    pid_t pid = pane.child("dietrix");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pane.sendKeys({"8"});
    ASSERT_TRUE(eventually([&] { return finished(pane); })) << pane.joined();
    std::string all = pane.joined();
    EXPECT_NE(all.find("exit=0"), std::string::npos) << all;
    EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos) << all;
}

TEST_F(SuiteInTmux, StopAndContinueHandTheTerminalBackAndRedraw) {
    Dump want = headlessDump(data_.path().string(), "");
    // Job control, so that the suite's process group can stop and the shell can bring it back;
    // while it is stopped the shell reports the terminal modes.
    std::string command = "set -m; env -u LC_ALL LANG=C.UTF-8 TERM=" + paneTerminalType() + " " +
                          shellQuote(kDietrix) + " --data " + shellQuote(data_.path().string()) +
                          "; echo \"stopped=$?\"; printf 'modes:'; stty -a | tr ' ;' '\\n\\n' | "
                          "grep -xE -- '-?(echo|icanon)' | tr '\\n' ' '; echo ':end'; fg; echo "
                          "\"exit=$?\"; exec sleep 60";
    TmuxPane pane(command);
    ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
    pid_t pid = pane.child("dietrix");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTSTP), 0);
    // Continued by the shell's "fg": the screen comes back exactly.
    EXPECT_EQ(differencesEventually(pane, want), "");
    EXPECT_TRUE(pane.alternateScreen());
    pane.sendKeys({"8"});
    ASSERT_TRUE(eventually([&] { return pane.joined().find("exit=") != std::string::npos; }))
        << pane.joined();
    std::string all = pane.joined();
    EXPECT_NE(all.find("stopped=148"), std::string::npos) << all;
    EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos)
        << all;  // while it was stopped
    EXPECT_NE(all.find("exit=0"), std::string::npos) << all;
    EXPECT_TRUE(pane.cursorVisible());
}

TEST_F(SuiteInTmux, SmallTerminalShowsTheSizeMessageUntilItIsLargeEnough) {
    Dump want = headlessDump(data_.path().string(), "");
    TmuxPane pane(suiteCommand(data_.path().string()));
    ASSERT_TRUE(eventually([&] { return showsLauncher(pane); })) << pane.joined();
    pane.resize(60, 20);
    ASSERT_TRUE(eventually([&] {
        return pane.joined().find("Please make the terminal at least 80 x 25") != std::string::npos;
    })) << pane.joined();
    EXPECT_EQ(pane.joined().find("Program Selection Menu"), std::string::npos);
    pane.sendKeys({"8"});  // not taken while the screen cannot be seen
    pane.resize(80, 25);
    EXPECT_EQ(differencesEventually(pane, want), "");
    EXPECT_TRUE(pane.alternateScreen());
}

TEST_F(SuiteInTmux, FatalErrorRestoresTheTerminalBeforeTheErrorLine) {
    std::filesystem::remove(data_.file("nut$file.usr"));
    TmuxPane pane(suiteCommand(data_.path().string()));
    ASSERT_TRUE(eventually([&] { return finished(pane); })) << pane.joined();
    std::string all = pane.joined();
    EXPECT_NE(all.find("dietrix: nut$file.usr:"), std::string::npos) << all;
    EXPECT_NE(all.find("exit=2"), std::string::npos) << all;
    EXPECT_NE(all.find("modes:icanon echo :end"), std::string::npos) << all;
    EXPECT_FALSE(pane.alternateScreen());
    EXPECT_TRUE(pane.cursorVisible());
}

TEST_F(SuiteInTmux, StartWithoutATerminalOrWithAnUnknownOneFailsCleanly) {
    RunResult r = runProgram({kDietrix, "--data", data_.path().string()});
    EXPECT_EQ(r.status, 1);
    TmuxPane pane("TERM=no-such-terminal " + shellQuote(kDietrix) + " --data " +
                  shellQuote(data_.path().string()) + " 2>&1; echo \"exit=$?\"; exec sleep 60");
    ASSERT_TRUE(eventually([&] { return pane.joined().find("exit=") != std::string::npos; }))
        << pane.joined();
    std::string all = pane.joined();
    EXPECT_NE(all.find("cannot use the terminal type \"no-such-terminal\""), std::string::npos)
        << all;
    EXPECT_NE(all.find("exit=1"), std::string::npos) << all;
}

}  // namespace
}  // namespace dietrix::test
