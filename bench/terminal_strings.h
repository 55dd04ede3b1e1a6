#pragma once
// The control strings of a terminal type as its terminfo entry gives them, for the cost model of
// the minimum output. Kept apart because the terminfo header defines macros with common names.
#include <string>

namespace dietrix::bench {

struct TerminalStrings {
    std::string clear, el, sgr0, op, blink, bold, rev, civis, cnorm, bel, smcup, rmcup;
    std::string cuf1, cub1, cud1, cuu1, cr, home;
    bool hasRep = false;

    // Strings with parameters; rows and columns from 1.
    std::string cup(int row, int col) const;
    std::string hpa(int col) const;
    std::string vpa(int row) const;
    std::string cuf(int n) const;
    std::string cub(int n) const;
    std::string ech(int n) const;
    // Repeats the character just written n more times ("" when the terminal has no rep).
    std::string repAfter(int n) const;
    std::string setaf(int colour) const;
    std::string setab(int colour) const;
};

// Reads the terminfo entry of `type` (std::runtime_error when there is none).
TerminalStrings loadTerminalStrings(const std::string& type);

}  // namespace dietrix::bench
