#pragma once
// The real terminal's signal handling. Fatal signals (every one that can be caught and whose
// default ends the process) put the terminal back the way it was found and then take their usual
// course, so the exit status still tells the signal; SIGTSTP puts it
// back and stops, and the process takes it over again when continued. SIGWINCH and SIGCONT
// only wake the input wait, which then redraws. An exit() that skips the terminal's destructor
// restores it too.
#include <termios.h>

#include <string>

namespace dietrix::terminal_signals {

// What the handlers write and set: `leave` restores the terminal, `enter` takes it over again
// (without the cursor state, which `showCursor`/`hideCursor` give).
struct Restore {
    termios cooked{};  // the modes the terminal was found in
    termios raw{};     // the modes the suite runs in
    std::string leave, enter, showCursor, hideCursor;
};

// Installs the handlers (before curses starts, so that it installs none of its own).
void install();
// Sets what to write; `active` false while another program has the terminal.
void configure(const Restore& restore, bool active);
void setActive(bool active);
void setCursorHidden(bool hidden);
// Puts back the previous handlers.
void uninstall();

// Readable when a signal asks for a redraw.
int wakeFd();
// Empties the wake pipe; true when the size may have changed or the process was continued.
bool takeRedrawRequest();

}  // namespace dietrix::terminal_signals
