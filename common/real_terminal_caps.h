#pragma once
// Terminal capability strings of the current terminal type, "" when it has none. Kept apart
// because the terminfo header defines macros with common names.
#include <string>

#include "common/real_terminal_output.h"

namespace dietrix {

std::string terminalCapability(const char* name);

// The control strings the output stage uses, of the terminal type curses has loaded.
OutputControls terminalOutputControls();

// "" when the terminal type that TERM names can address the cursor (the suite draws whole
// screens); otherwise the one line that says why not, such as
// "TERM=dumb: the terminal cannot address the cursor". Looks at the type only, not at a terminal.
std::string terminalTypeProblem();

}  // namespace dietrix
