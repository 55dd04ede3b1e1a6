#include "bench/terminal_strings.h"

#include <unistd.h>

#include <stdexcept>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace dietrix::bench {

namespace {

std::string cap(const char* name) {
    char* s = ::tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
    return s;
}

std::string param(const char* name, int a, int b = 0) {
    char* s = ::tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
    const char* out = ::tiparm(s, a, b);
    return out ? out : "";
}

}  // namespace

std::string TerminalStrings::cup(int row, int col) const {
    return param("cup", row - 1, col - 1);
}
std::string TerminalStrings::hpa(int col) const {
    return param("hpa", col - 1);
}
std::string TerminalStrings::vpa(int row) const {
    return param("vpa", row - 1);
}
std::string TerminalStrings::cuf(int n) const {
    return param("cuf", n);
}
std::string TerminalStrings::cub(int n) const {
    return param("cub", n);
}
std::string TerminalStrings::ech(int n) const {
    return param("ech", n);
}
std::string TerminalStrings::setaf(int colour) const {
    return param("setaf", colour);
}
std::string TerminalStrings::setab(int colour) const {
    return param("setab", colour);
}

std::string TerminalStrings::repAfter(int n) const {
    if (!hasRep || n < 1) return "";
    // rep writes the character itself and then the count; only the count part is added here.
    std::string s = param("rep", 'x', n + 1);
    return s.empty() ? s : s.substr(1);
}

TerminalStrings loadTerminalStrings(const std::string& type) {
    int err = 0;
    if (::setupterm(type.c_str(), STDOUT_FILENO, &err) != OK) {
        throw std::runtime_error("no terminfo entry for \"" + type + "\"");
    }
    TerminalStrings t;
    t.clear = cap("clear");
    t.el = cap("el");
    t.sgr0 = cap("sgr0");
    t.op = cap("op");
    t.blink = cap("blink");
    t.bold = cap("bold");
    t.rev = cap("rev");
    t.civis = cap("civis");
    t.cnorm = cap("cnorm");
    t.bel = cap("bel");
    t.smcup = cap("smcup");
    t.rmcup = cap("rmcup");
    t.cuf1 = cap("cuf1");
    t.cub1 = cap("cub1");
    t.cud1 = cap("cud1");
    t.cuu1 = cap("cuu1");
    t.cr = cap("cr");
    t.home = cap("home");
    t.hasRep = !cap("rep").empty();
    return t;
}

}  // namespace dietrix::bench
