#pragma once
// The real terminal, through ncursesw.
#include <memory>

#include "common/terminal.h"

namespace dietrix {

struct RealTerminalOptions {
    bool monochrome = false;
};

// Takes over the terminal (raw keys, no echo, alternate screen); the terminal is restored when the
// object is destroyed and on every fatal signal. Throws std::runtime_error when standard input or
// output is not a terminal.
std::unique_ptr<Terminal> openRealTerminal(const RealTerminalOptions& options);

}  // namespace dietrix
