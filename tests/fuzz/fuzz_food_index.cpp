// The food index "fd": parse, write back and parse again, then look every item number up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "diet/data/food_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::diet;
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
