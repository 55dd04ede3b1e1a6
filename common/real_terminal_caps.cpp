#include "common/real_terminal_caps.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace dietrix {

std::string terminalCapability(const char* name) {
    char* s = ::tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
    return s;
}

std::string terminalTypeProblem() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return "TERM is not set: the terminal type is not known";
    const std::string shown = std::string("TERM=") + term;
    // The entry is read into a terminal description of its own and dropped again, so that curses
    // starts afresh on the real terminal afterwards.
    TERMINAL* before = ::cur_term;
    int err = 0;
    if (::setupterm(term, STDOUT_FILENO, &err) != OK) {
        ::set_curterm(before);
        return std::string("cannot use the terminal type \"") + term +
               "\" (set TERM to the terminal's type)";
    }
    char* cup = ::tigetstr("cup");
    bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
    bool hardCopy = ::tigetflag("hc") > 0 || ::tigetflag("gn") > 0;
    TERMINAL* mine = ::set_curterm(before);
    if (mine != nullptr && mine != before) ::del_curterm(mine);
    if (!addressable || hardCopy) return shown + ": the terminal cannot address the cursor";
    return "";
}

}  // namespace dietrix
