#include "common/real_terminal_caps.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace dietrix {

std::string terminalCapability(const char* name) {
    char* s = ::tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
    return s;
}

}  // namespace dietrix
