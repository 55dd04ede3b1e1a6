#pragma once
// Terminal capability strings of the current terminal type, "" when it has none. Kept apart
// because the terminfo header defines macros with common names.
#include <string>

namespace dietrix {

std::string terminalCapability(const char* name);

// "" when the terminal type that TERM names can address the cursor (the suite draws whole
// screens); otherwise the one line that says why not, such as
// "TERM=dumb: the terminal cannot address the cursor". Looks at the type only, not at a terminal.
std::string terminalTypeProblem();

}  // namespace dietrix
