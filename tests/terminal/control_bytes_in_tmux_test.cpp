// A food name holding ESC and other control bytes (a hand-edited or damaged food file) is drawn as
// glyphs: the pane shows exactly what the headless dump shows, and the terminal is not disturbed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/headless_run.h"
#include "tests/terminal/pane_compare.h"
#include "tests/terminal/tmux.h"

namespace dietrix::test {
namespace {

// Puts `name` (26 bytes) into the record of item `item`, found by its line in "fd".
void renameFood(const std::filesystem::path& dir, int item, const std::string& name) {
    std::ifstream fd(dir / "fd");
    std::string line;
    long record = 0, found = 0;
    while (std::getline(fd, line)) {
        ++record;
        if (std::stoi(line) == item) {
            found = record;
            break;
        }
    }
    ASSERT_GT(found, 0);
    std::fstream f(dir / "demovals", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((found - 1) * 160 + 4);
    f.write(name.data(), 26);
}

TEST(ControlBytesInTmux, FoodNameWithEscapeSequencesIsDrawnAsGlyphs) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed: no real-terminal test";
    // ESC [2J would clear a terminal, ESC ]0; would retitle it, BEL would ring, 0x9B is a C1 CSI.
    std::string name = std::string("\x1b[2J\x1b]0;X\x07") + "\x9b" + "1m\x08\x0d\x0a" + "EVIL";
    name.resize(26, ' ');
    TempDataDir headlessData, paneData;
    renameFood(headlessData.path(), 100, name);
    renameFood(paneData.path(), 100, name);
    Dump want = headlessDump(headlessData.path().string(), "122100<Enter>");
    TmuxPane pane("env -u LC_ALL LANG=C.UTF-8 TERM=" + paneTerminalType() + " " +
                  shellQuote(std::string(DIETRIX_BUILD_DIR) + "/dietrix") + " --data " +
                  shellQuote(paneData.path().string()) + " --today 10-01-1990; exec sleep 60");
    ASSERT_TRUE(eventually(
        [&] { return pane.joined().find("Program Selection Menu") != std::string::npos; }));
    pane.sendKeys({"1", "2", "2", "1", "0", "0", "Enter"});
    EXPECT_EQ(differencesEventually(pane, want), "");
    EXPECT_NE(pane.joined().find("EVIL"), std::string::npos);
    EXPECT_NE(pane.format("#{pane_title}"), "X");  // the title sequence never reached tmux
}

}  // namespace
}  // namespace dietrix::test
