#pragma once
// The bytes a terminal without the kitty keyboard protocol sends for a key of a key script.
#include <string>

#include "common/headless.h"

namespace dietrix::bench {

// Throws std::runtime_error for a token no such terminal can send (Ctrl pressed or released on
// its own).
std::string keyBytes(const ScriptToken& token);

}  // namespace dietrix::bench
