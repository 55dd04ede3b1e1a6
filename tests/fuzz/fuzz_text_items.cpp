// The text item reader of the configuration files, "menus", "fd", "trimsets" and "activity".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"
#include "common/text_items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    dietrix::TextItemReader r("fuzz", text);
    try {
        while (!r.atEnd()) {
            r.number();
            if (!r.atEnd()) r.integer();
            if (!r.atEnd()) r.text();
        }
        r.require(1);
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
