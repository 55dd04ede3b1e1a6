#pragma once
// Terminal capability strings of the current terminal type, "" when it has none. Kept apart
// because the terminfo header defines macros with common names.
#include <string>

namespace dietrix {

std::string terminalCapability(const char* name);

}  // namespace dietrix
