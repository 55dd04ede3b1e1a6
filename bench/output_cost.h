#pragma once
// The least a terminal must be sent to change what it shows from one screen to the next: for each
// run of changed cells, the cursor movement to it, the colour changes and the UTF-8 bytes of the
// glyphs, in the terminal's own control strings (the cheapest of the cursor movements it offers,
// erase to end of line, erase and repeat characters), or a clear and a full draw when that is
// cheaper. It does not count line scrolling, so a program that scrolls can come in below it.
#include <optional>

#include "bench/terminal_strings.h"
#include "common/real_terminal_cells.h"
#include "common/screen.h"

namespace dietrix::bench {

// What the terminal shows and where its cursor and colours stand.
struct TerminalState {
    Screen screen;
    int beeps = 0;
    bool known = false;            // false before the first screen: the terminal shows anything
    int row = 0, col = 0;          // the cursor; 0 when not known
    std::optional<CellLook> look;  // the colours and modes in force; none when not known
};

class OutputCost {
  public:
    explicit OutputCost(TerminalStrings strings) : t_(std::move(strings)) {}

    // Bytes to show `next` (with `beeps` beeps since the start) on a terminal in `state`, which
    // then stands as the terminal is left.
    long transition(TerminalState& state, const Screen& next, int beeps) const;
    // Bytes to take over the terminal and show the first screen (alternate screen, clear, draw).
    long start(TerminalState& state, const Screen& first, int beeps) const;
    // Bytes to give the terminal back (the cursor shown again, the normal screen).
    long finish(const TerminalState& state) const;

  private:
    long draw(TerminalState& s, const Screen& from, const Screen& to) const;
    long move(TerminalState& s, const Screen& to, int row, int col) const;
    long looks(TerminalState& s, const CellLook& want) const;

    TerminalStrings t_;
};

// The number of UTF-8 bytes of a code point.
int utf8Length(char32_t u);

}  // namespace dietrix::bench
