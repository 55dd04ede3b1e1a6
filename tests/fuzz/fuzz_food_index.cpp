// The food index "fd": parse, write back and parse again, then look every item number up.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "diet/data/food_index.h"

namespace {

// The index read from `text`, or the error it gives.
struct Read {
    dietrix::diet::FoodIndex index;
    std::string error;
};

Read read(std::string_view text) {
    Read r;
    try {
        r.index = dietrix::diet::parseFoodIndex(text);
    } catch (const dietrix::DataFileError& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::diet;
    // Entries one a line read as the same entries with commas between them, which go through the
    // general reader (where an empty line, unlike an empty item between commas, is no entry).
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find_first_not_of("-v0123456789\n") == std::string_view::npos &&
        text.find("\n\n") == std::string_view::npos && !text.starts_with('\n')) {
        std::string commas(text);
        std::replace(commas.begin(), commas.end(), '\n', ',');
        const Read lines = read(text), general = read(commas);
        if (lines.error != general.error || lines.index.items != general.index.items ||
            lines.index.withdrawn != general.index.withdrawn ||
            lines.index.voidTexts != general.index.voidTexts)
            std::abort();
    }
    try {
        FoodIndex index =
            parseFoodIndex(std::string_view(reinterpret_cast<const char*>(data), size));
        if (index.count() > kIndexCapacity) std::abort();
        for (int k = 1; k <= index.count(); ++k) {
            int item = index.items[k - 1];
            if (item < 0 || item > kMaxItemNumber) std::abort();
            int r = findRecord(index, item);
            if (r < 1 || r > k || index.items[r - 1] != item)
                std::abort();  // the first one holding it
        }
        // The text written back reads as the same index.
        const FoodIndex again = parseFoodIndex(indexText(index));
        if (again.items != index.items || again.withdrawn != index.withdrawn ||
            again.voidTexts != index.voidTexts)
            std::abort();
        // The void marks: ascending, each once, each an item number, and found by the rule.
        for (size_t v = 0; v < index.voidTexts.size(); ++v) {
            const int item = index.voidTexts[v];
            if (item < 0 || item > kMaxItemNumber || (v > 0 && index.voidTexts[v - 1] >= item) ||
                !textLinesVoid(index, item))
                std::abort();
        }
        const std::vector<int> places = entryPlaces(index);
        if (static_cast<int>(places.size()) != index.count()) std::abort();
        (void)findRecord(index, -1);
        (void)findRecord(index, kMaxItemNumber + 1);
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
