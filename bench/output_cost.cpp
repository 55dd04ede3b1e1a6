#include "bench/output_cost.h"

#include <algorithm>
#include <climits>

namespace dietrix::bench {

namespace {

constexpr ColourDepth kDepth = ColourDepth::Sixteen;  // xterm-256color has 256 colours
constexpr long kNever = LONG_MAX / 4;

long len(const std::string& s) {
    return s.empty() ? kNever : static_cast<long>(s.size());
}

struct Cell {
    char32_t glyph;
    CellLook look;
    bool operator==(const Cell&) const = default;
};

Cell cellOf(const Screen& s, int r, int c) {
    return {cellGlyph(s.charAt(r, c), true), cellLook(s.attrAt(r, c), kDepth)};
}

bool blank(const Cell& c) {
    return c.glyph == U' ';
}

// The screen a clear leaves: blanks in the default colours.
Screen clearedScreen() {
    Screen s;
    s.fill(' ', 7);
    return s;
}

}  // namespace

int utf8Length(char32_t u) {
    return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

long OutputCost::looks(TerminalState& s, const CellLook& want) const {
    if (s.look && *s.look == want) return 0;
    const CellLook plain;  // white on black, no modes: what sgr0 and op leave
    auto colours = [&](const CellLook& from) {
        long n = 0;
        if (from.fg != want.fg) n += len(t_.setaf(want.fg));
        if (from.bg != want.bg) n += len(t_.setab(want.bg));
        return n;
    };
    auto modes = [&](const CellLook& from) {
        long n = 0;
        if (want.bold && !from.bold) n += len(t_.bold);
        if (want.blink && !from.blink) n += len(t_.blink);
        if (want.reverse && !from.reverse) n += len(t_.rev);
        return n;
    };
    // From sgr0 everything is plain again; a mode can only be turned off that way.
    long cost = len(t_.sgr0) + colours(plain) + modes(plain);
    if (s.look) {
        const CellLook& cur = *s.look;
        bool modeOff = (cur.bold && !want.bold) || (cur.blink && !want.blink) ||
                       (cur.reverse && !want.reverse);
        if (!modeOff) {
            cost = std::min(cost, colours(cur) + modes(cur));
            CellLook afterOp = cur;
            afterOp.fg = plain.fg;
            afterOp.bg = plain.bg;
            cost = std::min(cost, len(t_.op) + colours(afterOp) + modes(cur));
        }
    }
    s.look = want;
    return cost;
}

long OutputCost::move(TerminalState& s, const Screen& to, int row, int col) const {
    if (s.row == row && s.col == col) return 0;
    long best = len(t_.cup(row, col));
    if (row == 1 && col == 1) best = std::min(best, len(t_.home));
    if (s.row > 0 && s.col > 0) {
        if (s.row == row) {
            best = std::min(best, len(t_.hpa(col)));
            if (col == 1) best = std::min(best, len(t_.cr));
            if (col > s.col) {
                int n = col - s.col;
                best = std::min(best, n == 1 ? len(t_.cuf1) : len(t_.cuf(n)));
                // Writing the cells in between again moves the cursor too, when their colours
                // are the ones in force.
                long rewrite = 0;
                for (int c = s.col; c < col && rewrite < best; ++c) {
                    Cell cell = cellOf(to, row, c);
                    if (!s.look || !(cell.look == *s.look)) {
                        rewrite = kNever;
                        break;
                    }
                    rewrite += utf8Length(cell.glyph);
                }
                best = std::min(best, rewrite);
            } else {
                int n = s.col - col;
                best = std::min(best, n == 1 ? len(t_.cub1) : len(t_.cub(n)));
            }
        } else if (s.col == col) {
            best = std::min(best, len(t_.vpa(row)));
            if (row == s.row + 1) best = std::min(best, len(t_.cud1));
            if (row == s.row - 1) best = std::min(best, len(t_.cuu1));
        } else if (row == s.row + 1 && col == 1) {
            best = std::min(best, len(t_.cr) + len(t_.cud1));
        }
    }
    s.row = row;
    s.col = col;
    return best;
}

long OutputCost::draw(TerminalState& s, const Screen& from, const Screen& to) const {
    long bytes = 0;
    for (int r = 1; r <= kRows; ++r) {
        int c = 1;
        while (c <= kCols) {
            const Cell want = cellOf(to, r, c);
            if (cellOf(from, r, c) == want) {
                ++c;
                continue;
            }
            bytes += move(s, to, r, c);
            // A run of equal cells, up to the last changed one among them.
            int end = c, last = c;
            while (end + 1 <= kCols && cellOf(to, r, end + 1) == want) {
                ++end;
                if (!(cellOf(from, r, end) == want)) last = end;
            }
            const int n = last - c + 1;
            bytes += looks(s, want.look);
            const long g = utf8Length(want.glyph);
            const long plain = n * g;
            const long repeat = n >= 2 && t_.hasRep ? g + len(t_.repAfter(n - 1)) : kNever;
            // Erasing leaves the cursor where it was: the move past the cells is part of the
            // price when choosing, and the next move pays it.
            long erase = kNever;
            if (blank(want) && n >= 2 && c + n <= kCols) erase = len(t_.ech(n)) + len(t_.cuf(n));
            // The rest of the row blank in one colour: erase to the end of the line.
            const bool restBlank = blank(want) && end == kCols;
            if (restBlank && len(t_.el) < std::min({plain, repeat, erase})) {
                bytes += len(t_.el);
                break;
            }
            if (erase < std::min(plain, repeat)) {
                bytes += len(t_.ech(n));
                s.col = c;
            } else {
                bytes += std::min(plain, repeat);
                if (c + n > kCols) {
                    s.row = s.col = 0;  // past the last column the position depends on the terminal
                } else {
                    s.col = c + n;
                }
            }
            c += n;
        }
    }
    return bytes;
}

long OutputCost::transition(TerminalState& state, const Screen& next, int beeps) const {
    // Either the changed cells, or a clear and everything that is not blank.
    TerminalState a = state;
    long changed = draw(a, state.screen, next);
    TerminalState b = state;
    b.row = b.col = 1;
    long cleared = looks(b, CellLook{}) + len(t_.clear) + draw(b, clearedScreen(), next);
    TerminalState& best = changed <= cleared ? a : b;
    long bytes = std::min(changed, cleared);
    if (next.cursorVisible) bytes += move(best, next, next.cursorRow, next.cursorCol);
    if (!state.known || next.cursorVisible != state.screen.cursorVisible) {
        bytes += len(next.cursorVisible ? t_.cnorm : t_.civis);
    }
    bytes += static_cast<long>(std::max(0, beeps - state.beeps)) * len(t_.bel);
    best.screen = next;
    best.beeps = beeps;
    best.known = true;
    state = best;
    return bytes;
}

long OutputCost::start(TerminalState& state, const Screen& first, int beeps) const {
    state = TerminalState{};
    state.screen = clearedScreen();
    state.row = state.col = 1;
    long bytes = len(t_.smcup) + len(t_.clear) + len(t_.sgr0);
    state.look = CellLook{};
    state.screen.cursorVisible = !first.cursorVisible;  // so that the visibility is set once
    state.known = true;
    return bytes + transition(state, first, beeps);
}

long OutputCost::finish(const TerminalState& state) const {
    long bytes = len(t_.rmcup);
    if (!state.screen.cursorVisible) bytes += len(t_.cnorm);
    return bytes;
}

}  // namespace dietrix::bench
