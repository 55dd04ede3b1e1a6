#include "common/real_terminal.h"

#include <stdexcept>

namespace dietrix {

std::unique_ptr<Terminal> openRealTerminal(const RealTerminalOptions&) {
    throw std::runtime_error("the real terminal is not built yet; use --keys");
}

}  // namespace dietrix
