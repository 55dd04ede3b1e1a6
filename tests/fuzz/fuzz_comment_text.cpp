// The comment texts the editor reads in (F9): any bytes give lines the editor can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/comment_texts.h"
#include "editor/line_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : dietrix::editor::commentLinesOf(bytes)) {
        // At most the width, plus the paragraph mark.
        if (line.size() > static_cast<size_t>(dietrix::editor::kLineText) + 1) std::abort();
        if (line.empty()) std::abort();
    }
    return 0;
}
