// The key script parser of the headless mode.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        dietrix::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const dietrix::ScriptError&) {
    }
    return 0;
}
