#pragma once
// Compares what a tmux pane shows with a headless dump of the same screen.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/terminal/tmux.h"

namespace dietrix::test {

// A dump as "dietrix --dump - --dump-attrs" writes it.
struct Dump {
    std::vector<std::vector<std::string>> glyphs;  // 25 rows of 80 UTF-8 characters
    std::vector<std::vector<uint8_t>> attrs;       // 25 rows of 80 attributes
    std::string cursorLine;                        // "-- cursor ..."
};
Dump parseDump(const std::string& out);

// Runs the built suite headless on the data directory with a key script.
Dump headlessDump(const std::string& dataDir, const std::string& keys);

// The colours a cell of this attribute must show, as ANSI colour numbers 0-15 after bold
// (bright) and reverse are applied; monochrome shows white on black.
struct Colours {
    int fg = 7, bg = 0;
    bool blink = false;
    bool operator==(const Colours&) const = default;
};
Colours expectedColours(uint8_t attr, bool monochrome);
Colours shownColours(const PaneCell& cell);

// The differences, one line each (at most `limit`); empty when the pane shows the dump: every
// character, the background of every cell and the foreground and blink of every non-blank cell.
std::string differences(const std::vector<std::vector<PaneCell>>& pane, const Dump& dump,
                        bool monochrome = false, int limit = 12);

// Waits for the pane to show the dump; the differences it still shows when the time is up, empty
// when it came to show it.
std::string differencesEventually(TmuxPane& pane, const Dump& dump);

}  // namespace dietrix::test
