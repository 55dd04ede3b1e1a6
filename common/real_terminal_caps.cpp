#include "common/real_terminal_caps.h"

#include <unistd.h>

#include <algorithm>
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

OutputControls terminalOutputControls() {
    OutputControls c;
    c.cup = terminalCapability("cup");
    c.hpa = terminalCapability("hpa");
    c.vpa = terminalCapability("vpa");
    c.cuf = terminalCapability("cuf");
    c.cub = terminalCapability("cub");
    c.cuf1 = terminalCapability("cuf1");
    c.cub1 = terminalCapability("cub1");
    c.cud1 = terminalCapability("cud1");
    c.cuu1 = terminalCapability("cuu1");
    c.cr = terminalCapability("cr");
    c.home = terminalCapability("home");
    c.clear = terminalCapability("clear");
    c.el = terminalCapability("el");
    c.ech = terminalCapability("ech");
    c.rep = terminalCapability("rep");
    c.sgr0 = terminalCapability("sgr0");
    c.bold = terminalCapability("bold");
    c.blink = terminalCapability("blink");
    c.rev = terminalCapability("rev");
    c.setaf = terminalCapability("setaf");
    c.setab = terminalCapability("setab");
    c.setf = terminalCapability("setf");
    c.setb = terminalCapability("setb");
    c.rmam = terminalCapability("rmam");
    c.smam = terminalCapability("smam");
    c.bce = ::tigetflag("bce") > 0;
    c.am = ::tigetflag("am") > 0;
    c.xenl = ::tigetflag("xenl") > 0;
    c.msgr = ::tigetflag("msgr") > 0;
    c.xmc = ::tigetnum("xmc") > 0;
    c.ncv = std::max(0, ::tigetnum("ncv"));
    return c;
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
