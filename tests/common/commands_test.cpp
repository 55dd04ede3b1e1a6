#include "common/commands.h"

#include <gtest/gtest.h>

namespace dietrix {
namespace {

TEST(CommandTable, AKeyFindsItsRowWithLettersUpperCasedAndCtrlIgnored) {
    const CommandTable<int> table = {
        {{Key::ch('A')}, "first", 1},
        {{Key::ch('1'), Key::ch('B')}, "second", 2},
        {{Key::ext(scan::F10)}, "done", 3},
        {{Key::ch(keycode::Esc)}, "leave", 4},
    };
    struct Case {
        Key key;
        int found;  // 0: no row
    };
    const Case cases[] = {
        {Key::ch('A'), 1},  {Key::ch('a'), 1},        {Key::ch('b'), 2},
        {Key::ch('1'), 2},  {Key::ext(scan::F10), 3}, {Key::ch(keycode::Esc, true), 4},
        {Key::ch('C'), 0},  {Key::ext(scan::F9), 0},  {Key::ch(68), 0},  // 'D' is not F10
        {Key::ext('A'), 0},  // an extended key whose scan code is a letter's code
    };
    for (const Case& c : cases) {
        const auto* row = findCommand(table, c.key);
        EXPECT_EQ(row ? row->action : 0, c.found) << keyName(c.key);
    }
}

TEST(CommandTable, KeyNamesAsHelpListsThem) {
    struct Case {
        Key key;
        const char* name;
    };
    const Case cases[] = {
        {Key::ch('A'), "A"},
        {Key::ch('7'), "7"},
        {Key::ch(keycode::Enter), "Enter"},
        {Key::ch(keycode::Esc), "Esc"},
        {Key::ch(keycode::Space), "Space"},
        {Key::ch(keycode::Backspace), "Bksp"},
        {Key::ch(25), "Ctrl+Y"},
        {Key::ext(scan::F1), "F1"},
        {Key::ext(scan::F10), "F10"},
        {Key::ext(scan::PgDn), "PgDn"},
        {Key::ext(scan::Del), "Del"},
    };
    for (const Case& c : cases) EXPECT_EQ(keyName(c.key), c.name);
    EXPECT_EQ(keyNames({Key::ext(scan::Up), Key::ext(scan::Down)}), "Up/Down");
    const CommandTable<int> table = {{{Key::ch('A'), Key::ch('B')}, "either", 1}};
    const std::vector<KeyRow> rows = keyRows(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].keys, "A/B");
    EXPECT_EQ(rows[0].label, "either");
}

}  // namespace
}  // namespace dietrix
