#include "common/ui.h"

#include <gtest/gtest.h>

#include "common/console.h"
#include "common/headless.h"
#include "common/input_field.h"

namespace dietrix {
namespace {

// A Ui over a scripted keyboard, white on blue as the suite is configured.
struct Rig {
    explicit Rig(const std::string& keys = "")
        : term(parseKeyScript(keys), nullptr, false), ui(term, colours, false) {
        ui.setColours(7, 1);
        ui.clearScreen();
    }
    Colours colours;
    HeadlessTerminal term;
    Ui ui;
};

TEST(Colours, AttributeFormula) {
    EXPECT_EQ(colourAttribute(7, 1), 23);
    EXPECT_EQ(colourAttribute(15, 1), 31);
    EXPECT_EQ(colourAttribute(16, 7), 240);
    EXPECT_EQ(colourAttribute(7, 0), 7);
    Rig r;
    r.ui.setBright();
    EXPECT_EQ(r.ui.attr, 31);
    r.ui.setReverse();
    EXPECT_EQ(r.ui.attr, 112);
    r.ui.setNormal();
    EXPECT_EQ(r.ui.attr, 23);
}

TEST(PrintAt, RunsOnToTheNextRowAndDropsWhatIsPastTheLastCell) {
    Rig r;
    r.ui.printAt("ABCD", 1, 79);
    EXPECT_EQ(r.ui.screen.text(1, 79, 2), "AB");
    EXPECT_EQ(r.ui.screen.text(2, 1, 2), "CD");
    r.ui.printAt("XYZ", 25, 79);
    EXPECT_EQ(r.ui.screen.text(25, 79, 2), "XY");  // Z would be cell 4001: dropped
    r.ui.printAt("Q", 26, 1);                      // outside: nothing written, no crash
    r.ui.printAt("Q", 0, 5);
    r.ui.printAt("", 5, 5);
    EXPECT_EQ(r.ui.screen.charAt(5, 5), ' ');
}

TEST(TextHelpers, TrimmedLengthAndJustify) {
    EXPECT_EQ(trimmedLength("    "), 0);
    EXPECT_EQ(trimmedLength(""), 0);
    EXPECT_EQ(trimmedLength("ab  "), 2);
    EXPECT_EQ(rightJustify("12", 4), "  12");
    EXPECT_EQ(rightJustify("12345", 4), "12345");
    std::string t = "a\x81z1";
    upperCase(t);
    EXPECT_EQ(t, "A\x81Z1");
}

TEST(TitleBox, TenCharacterTitle) {
    Rig r;
    titleBox(r.ui, "0123456789");
    const Screen& s = r.ui.screen;
    EXPECT_EQ(s.charAt(1, 32), 201);
    EXPECT_EQ(s.charAt(1, 47), 187);
    EXPECT_EQ(s.charAt(1, 33), 205);
    EXPECT_EQ(s.charAt(2, 32), 186);
    EXPECT_EQ(s.charAt(2, 47), 186);
    EXPECT_EQ(s.charAt(3, 32), 200);
    EXPECT_EQ(s.charAt(3, 47), 188);
    EXPECT_EQ(s.text(2, 35, 10), "0123456789");
    EXPECT_EQ(s.attrAt(2, 35), 31);  // the title is bright
    EXPECT_EQ(s.attrAt(1, 32), 23);
    EXPECT_EQ(r.ui.attr, 23);  // normal colours afterwards
    EXPECT_EQ(r.ui.promptRow, 2);
}

TEST(Furniture, StatusLineAndBackUpHint) {
    Rig r;
    statusLine(r.ui, "Now Loading Data");
    EXPECT_EQ(r.ui.screen.text(25, 32, 16), "Now Loading Data");
    EXPECT_EQ(r.ui.screen.attrAt(25, 32), 31);
    EXPECT_EQ(r.ui.screen.attrAt(25, 1), 23);
    EXPECT_EQ(r.ui.screen.cursorCol, 48);
    backUpHint(r.ui);
    EXPECT_EQ(r.ui.screen.text(25, 29, 22), "Press <Esc> to Back Up");
    EXPECT_EQ(r.ui.screen.attrAt(25, 29), 23);
}

TEST(Furniture, FramesAndSeparator) {
    Rig r;
    singleFrame(r.ui, 2, 3, 5, 10);
    doubleFrame(r.ui, 10, 1, 12, 80);
    separator(r.ui, 4, 3, 10);
    const Screen& s = r.ui.screen;
    EXPECT_EQ(s.charAt(2, 3), 218);
    EXPECT_EQ(s.charAt(2, 10), 191);
    EXPECT_EQ(s.charAt(3, 3), 179);
    EXPECT_EQ(s.charAt(3, 10), 179);
    EXPECT_EQ(s.charAt(5, 3), 192);
    EXPECT_EQ(s.charAt(5, 10), 217);
    EXPECT_EQ(s.charAt(4, 3), 195);
    EXPECT_EQ(s.charAt(4, 5), 196);
    EXPECT_EQ(s.charAt(4, 10), 180);
    EXPECT_EQ(s.charAt(10, 1), 201);
    EXPECT_EQ(s.charAt(10, 80), 187);
    EXPECT_EQ(s.charAt(11, 80), 186);
    EXPECT_EQ(s.charAt(12, 1), 200);
    EXPECT_EQ(s.charAt(12, 2), 205);
}

TEST(MessageScreen, ShowsTheMessageThenRestoresTheScreen) {
    Rig r("x");
    r.ui.printAt("KEEP ME", 5, 5);
    r.ui.moveCursor(7, 9);
    Screen seen;
    struct Spy : Terminal {
        HeadlessTerminal& inner;
        Screen* seen;
        Spy(HeadlessTerminal& i, Screen* s) : inner(i), seen(s) {}
        void present(const Screen& s) override { *seen = s; }
        Key readKey() override { return inner.readKey(); }
        bool keyWaiting() override { return true; }
        bool ctrlHeld() override { return false; }
        void beep() override {}
    } spy(r.term, &seen);
    Colours c{7, 1};
    Ui ui(spy, c, false);
    ui.screen = r.ui.screen;
    ui.setNormal();
    messageScreen(ui, "Hello");
    EXPECT_EQ(seen.text(12, 37, 5), "Hello");  // column 40 - round(5 / 2)
    EXPECT_EQ(seen.text(14, 25, 13), "please press ");
    EXPECT_EQ(seen.charAt(14, 38), 17);
    EXPECT_EQ(seen.charAt(14, 41), 217);
    EXPECT_EQ(seen.text(14, 42, 13), " to continue.");
    EXPECT_EQ(seen.text(5, 5, 7), "       ");  // cleared while shown
    EXPECT_EQ(ui.screen.text(5, 5, 7), "KEEP ME");
    EXPECT_EQ(ui.screen.cursorRow, 7);
    EXPECT_EQ(ui.screen.cursorCol, 9);
}

TEST(Window, ScrollAndClear) {
    Rig r;
    for (int row = 1; row <= 5; ++row)
        r.ui.printAt(std::string(1, static_cast<char>('0' + row)), row, 1);
    r.ui.setColours(16 + 7, 1);  // blinking: lines that come in lose the blink bit
    clearOrScrollWindow(r.ui, 0, 0, 4, 9, 1, true);
    EXPECT_EQ(r.ui.screen.charAt(1, 1), '2');
    EXPECT_EQ(r.ui.screen.charAt(4, 1), '5');
    EXPECT_EQ(r.ui.screen.charAt(5, 1), ' ');
    EXPECT_EQ(r.ui.screen.attrAt(5, 1), colourAttribute(7, 1));
    clearOrScrollWindow(r.ui, 0, 0, 4, 9, 1, false);
    EXPECT_EQ(r.ui.screen.charAt(1, 1), ' ');
    EXPECT_EQ(r.ui.screen.charAt(2, 1), '2');
    clearOrScrollWindow(r.ui, 0, 0, 4, 9, 0);
    EXPECT_EQ(r.ui.screen.charAt(2, 1), ' ');
}

TEST(Window, ScrollInsideRowsLeavesTheCellsBesideIt) {
    Rig r;
    for (int row = 1; row <= 6; ++row) {
        r.ui.printAt(std::string(10, static_cast<char>('0' + row)), row, 1);
    }
    // Columns 3-6 of rows 2-5, two lines up and then one down.
    clearOrScrollWindow(r.ui, 1, 2, 4, 5, 2, true);
    EXPECT_EQ(r.ui.screen.text(1, 1, 10), "1111111111");
    EXPECT_EQ(r.ui.screen.text(2, 1, 10), "2244442222");
    EXPECT_EQ(r.ui.screen.text(3, 1, 10), "3355553333");
    EXPECT_EQ(r.ui.screen.text(4, 1, 10), "44    4444");
    EXPECT_EQ(r.ui.screen.text(5, 1, 10), "55    5555");
    EXPECT_EQ(r.ui.screen.text(6, 1, 10), "6666666666");
    clearOrScrollWindow(r.ui, 1, 2, 4, 5, 1, false);
    EXPECT_EQ(r.ui.screen.text(2, 1, 10), "22    2222");
    EXPECT_EQ(r.ui.screen.text(3, 1, 10), "3344443333");
    EXPECT_EQ(r.ui.screen.text(4, 1, 10), "4455554444");
    EXPECT_EQ(r.ui.screen.text(5, 1, 10), "55    5555");
}

TEST(Console, CarriageReturnLineFeedTabAndScroll) {
    Rig r;
    Console con(r.ui);
    r.ui.moveCursor(1, 1);
    con.print("AB");
    con.tab(10);
    con.print("C");
    EXPECT_EQ(r.ui.screen.charAt(1, 10), 'C');
    con.newline();
    EXPECT_EQ(r.ui.screen.cursorRow, 2);
    EXPECT_EQ(r.ui.screen.cursorCol, 1);
    r.ui.moveCursor(25, 1);
    con.line("LAST");
    EXPECT_EQ(r.ui.screen.text(24, 1, 4), "LAST");  // scrolled up one row
    EXPECT_EQ(r.ui.screen.cursorRow, 25);
    r.ui.moveCursor(3, 79);
    con.print("XYZ");  // wraps at column 80
    EXPECT_EQ(r.ui.screen.text(3, 79, 2), "XY");
    EXPECT_EQ(r.ui.screen.charAt(4, 1), 'Z');
}

// Runs one field of width 4 at row 5, column 10 over the keys.
struct FieldRun {
    FieldResult result;
    int beeps;
    std::string cells;
    int cursorCol;
};
FieldRun runField(const std::string& keys, FieldSpec setup = {}) {
    Rig r(keys);
    if (setup.width == 1 && setup.row == 1) {
        setup.row = 5;
        setup.col = 10;
        setup.width = 4;
    }
    FieldRun out;
    try {
        out.result = inputField(r.ui, setup);
    } catch (const ScriptEnded&) {
        // the field was still waiting: look at it as it stands
    }
    out.beeps = r.term.beeps();
    out.cells = r.ui.screen.text(5, 10, 5);
    out.cursorCol = r.ui.screen.cursorCol;
    return out;
}

TEST(InputField, KeysAndResults) {
    struct Case {
        const char* keys;
        const char* text;
        double value;
        bool empty, escape;
        int beeps;
    } cases[] = {
        {"12<Enter>", "12", 12, false, false, 0},
        {"<Enter>", "", 0, true, false, 0},
        {" ", "", 0, false, false, 0},
        {"*", "", 0, false, false, 0},
        {"<Esc>", "", 0, false, true, 0},
        {"<Bksp>5<Enter>", "5", 5, false, false, 1},      // backspace at the first place beeps
        {"12<Bksp>9<Enter>", "19", 19, false, false, 0},  // moves back only; next overwrites
        {"12<Left><Left>7<Enter>", "72", 72, false, false, 0},
        {"123456<Enter>", "1236", 1236, false, false, 0},  // a full field overwrites its last place
        {"1,2;3<Enter>", "123", 123, false, false, 2},     // comma and semicolon never go in
        {"<Tab>1<#0><Enter>", "1", 1, false, false, 2},
        {"<F3>1<Enter>", "1", 1, false, false, 1},
        {"<Right>1<Right><Enter>", "1", 1, false, false, 2},
        {"<Up><PgDn><Home>4<Enter>", "4", 4, false, false, 0},  // list keys ignored silently here
        {"ab <Enter>", "ab", 0, false, false, 0},               // no upper-casing in a field
    };
    for (const auto& c : cases) {
        FieldRun r = runField(c.keys);
        EXPECT_EQ(r.result.text, c.text) << c.keys;
        EXPECT_DOUBLE_EQ(r.result.value, c.value) << c.keys;
        EXPECT_EQ(r.result.empty, c.empty) << c.keys;
        EXPECT_EQ(r.result.escape, c.escape) << c.keys;
        EXPECT_EQ(r.beeps, c.beeps) << c.keys;
    }
}

TEST(InputField, DrawingOfTheField) {
    FieldRun shown = runField("");
    EXPECT_EQ(shown.cells, "\xB0\xB0\xB0\xB0 ");
    FieldRun typed = runField("7<Enter>");
    EXPECT_EQ(typed.cells, "7    ");  // text, then blanks over the field and one more place
    FieldRun esc = runField("7<Esc>");
    EXPECT_EQ(esc.cells, "     ");
}

TEST(InputField, LimitRestartsFromTheInitialText) {
    FieldSpec setup;
    setup.row = 5;
    setup.col = 10;
    setup.width = 4;
    setup.limit = 20;
    setup.initial = "1";
    FieldRun r = runField("25<Enter>", setup);
    EXPECT_EQ(r.beeps, 1);  // 25 exceeds 20: beep, the entry starts afresh from "1"
    EXPECT_EQ(r.result.text, "1");
    FieldRun replaced = runField("5<Enter>", setup);
    EXPECT_EQ(replaced.result.text, "5");  // the first key replaces the initial text's place
    FieldRun keep = runField("<Enter>", setup);
    EXPECT_DOUBLE_EQ(keep.result.value, 1);
}

TEST(InputField, ContextsHandTheirKeysOn) {
    FieldSpec portion;
    portion.row = 5;
    portion.col = 10;
    portion.width = 4;
    portion.context = FieldContext::Portion;
    FieldRun p = runField("2<Home><Down>", portion);
    EXPECT_TRUE(p.result.endKey.isScan(scan::Down));
    EXPECT_EQ(p.result.text, "2");
    EXPECT_EQ(p.beeps, 0);

    FieldSpec food = portion;
    food.context = FieldContext::FoodEntry;
    std::vector<uint8_t> scrolled;
    food.scrollList = [&](uint8_t s) { scrolled.push_back(s); };
    food.starEndsField = [] { return true; };
    FieldRun f = runField("<Up><PgDn>*", food);
    EXPECT_TRUE(f.result.endedByStar());
    EXPECT_EQ(scrolled, (std::vector<uint8_t>{scan::Up, scan::PgDn}));

    FieldSpec change = portion;
    change.context = FieldContext::ChangeName;
    FieldRun c = runField("abn", change);
    EXPECT_TRUE(c.result.endKey.isChar('n'));
    FieldRun c2 = runField("<Up>", change);
    EXPECT_TRUE(c2.result.endKey.isScan(scan::Up));
}

TEST(SelectionPrompt, AsksAgainUntilAValueOfOneOrMore) {
    Rig r("0<Enter><Enter>*3<Enter>");
    r.ui.promptRow = 22;
    FieldResult res = selectionPrompt(r.ui, 22, 2);
    EXPECT_DOUBLE_EQ(res.value, 3);
    EXPECT_EQ(r.term.beeps(), 3);
    EXPECT_EQ(r.ui.screen.text(22, 22, 10), "          ");  // prompt row blanked afterwards
    Rig e("<Esc>");
    EXPECT_TRUE(selectionPrompt(e.ui, 22, 2).escape);
}

TEST(OneKeyPrompt, ReadsOneUpperCasedKey) {
    Rig r("q");
    KeyRecord k = oneKeyPrompt(r.ui, 20);
    EXPECT_EQ(k.text, "Q");
    EXPECT_EQ(r.ui.screen.text(20, 34, 12), "Select one: ");
    EXPECT_EQ(r.ui.screen.text(25, 29, 5), "     ");  // the hint is gone again
}

TEST(KeyRecord, ValueAndCodes) {
    KeyRecord d = makeKeyRecord(Key::ch('7'));
    EXPECT_EQ(d.value, 7);
    EXPECT_EQ(d.length, 1);
    KeyRecord e = makeKeyRecord(Key::ext(scan::F10));
    EXPECT_EQ(e.length, 2);
    EXPECT_EQ(e.lastCode, 68);
    EXPECT_EQ(e.value, 0);
    EXPECT_EQ(makeKeyRecord(Key::ch('a')).text, "A");
}

}  // namespace
}  // namespace dietrix
