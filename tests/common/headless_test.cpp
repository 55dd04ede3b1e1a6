#include "common/headless.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/handover_file.h"

namespace dietrix {
namespace {

TEST(KeyScript, TokensAndCharacters) {
    auto t = parseKeyScript("a<<<Enter> <F10><Ctrl+B><#200><CtrlDown><CtrlUp><Dump>\nz");
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].key, Key::ch('a'));
    EXPECT_EQ(t[1].key, Key::ch('<'));
    EXPECT_EQ(t[2].key, Key::ch(13));
    EXPECT_EQ(t[3].key, Key::ch(' '));
    EXPECT_EQ(t[4].key, Key::ext(68));
    EXPECT_EQ(t[5].key, Key::ch(2, true));
    EXPECT_EQ(t[6].key, Key::ch(200));
    EXPECT_EQ(t[7].kind, ScriptToken::CtrlDown);
    EXPECT_EQ(t[8].kind, ScriptToken::CtrlUp);
    EXPECT_EQ(t[9].kind, ScriptToken::Dump);
    EXPECT_EQ(t[10].key, Key::ch('z'));  // the newline is ignored
}

TEST(KeyScript, ErrorsNameTheProblem) {
    for (const char* bad : {"<Nope>", "<#256>", "<#>", "<Enter", "<#-1>", "<Ctrl+1>"}) {
        EXPECT_THROW(parseKeyScript(bad), ScriptError) << bad;
    }
}

TEST(HeadlessTerminal, CtrlStateFollowsTheScript) {
    HeadlessTerminal t(parseKeyScript("a<CtrlDown>b<CtrlUp><Ctrl+C>"), nullptr, false);
    EXPECT_FALSE(t.ctrlHeld());
    EXPECT_EQ(t.readKey(), Key::ch('a'));
    EXPECT_TRUE(t.ctrlHeld());  // Ctrl pressed before b
    Key b = t.readKey();
    EXPECT_TRUE(b.ctrl);
    EXPECT_TRUE(t.ctrlHeld());  // the chord's own Ctrl is held while it is pressed
    EXPECT_EQ(t.readKey(), Key::ch(3, true));
    EXPECT_THROW(t.readKey(), ScriptEnded);
    EXPECT_THROW(t.keyWaiting(), ScriptEnded);
}

TEST(Dump, ShapeAndContents) {
    Screen s;
    s.fill(' ', 0x17);
    s.printAt("\xC9\xCD\xBB", 1, 1, 0x1F);
    s.cursorRow = 25;
    s.cursorCol = 48;
    s.cursorVisible = false;
    std::ostringstream out;
    writeDump(out, s, 3, true);
    std::istringstream in(out.str());
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0].substr(0, 9), "\u2554\u2550\u2557");
    EXPECT_EQ(lines[25].substr(0, 8), "1F1F1F17");
    EXPECT_EQ(lines[25].size(), 160u);
    EXPECT_EQ(lines[50], "-- cursor 25 48 hidden, beeps 3");
}

TEST(HandOverFile, RoundTripsTiersOneAndTwo) {
    CommonArea a;
    a.tier1.colours = {7, 1};
    a.tier1.nutrientNames[3] = "Energy";
    a.tier2.portionNames[15] = "1 KILO";
    a.tier2.screenConstants[6] = 0.1;
    a.tier2.displayList[0] = 5;
    a.tier2.analysisCommandTail = " /x";
    std::ostringstream out;
    writeHandOverFile(out, a);
    CommonArea b;
    readHandOverFile(out.str(), b, "handover");
    EXPECT_EQ(b.tier1.colours.background, 1);
    EXPECT_EQ(b.tier1.nutrientNames[3], "Energy");
    EXPECT_EQ(b.tier2.portionNames[15], "1 KILO");
    EXPECT_DOUBLE_EQ(b.tier2.screenConstants[6], 0.1);
    EXPECT_EQ(b.tier2.displayList[0], 5);
    EXPECT_EQ(b.tier2.analysisCommandTail, " /x");
    std::string cut = out.str().substr(0, out.str().size() / 2);
    EXPECT_THROW(readHandOverFile(cut, b, "handover"), std::runtime_error);
}

}  // namespace
}  // namespace dietrix
